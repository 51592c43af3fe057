#pragma once
#include <QImage>

#include "platform/controls/CaptionedControl.h"

// What command and option buttons share: a window of their own, a caption on a face, and a click. The
// screen shows each one as a button widget.
class ButtonControl : public CaptionedControl {
 public:
  using CaptionedControl::CaptionedControl;

  // A click of the player, or of a handler.
  virtual void click() = 0;

  // Spoken by screen readers; a picture button has no caption to speak.
  const QString& accessibleName() const { return accessibleName_; }
  void setAccessibleName(const QString& name) { assign(accessibleName_, name); }

  // What the face shows in place of the caption; none unless the button has a picture.
  virtual QImage facePicture() const { return {}; }
  // One of a group of which one is selected at a time: a radio button to screen readers.
  virtual bool selectable() const { return false; }
  virtual bool selected() const { return false; }
  // Drawn pressed even when the player is not pressing it.
  virtual bool heldDown() const { return false; }
  // Enter reaches this button while it has the focus; otherwise Enter goes to the default button.
  virtual bool takesEnter() const { return false; }
  // Clicked by Enter when no button that takes Enter has the focus.
  virtual bool Default() const { return false; }

 private:
  QString accessibleName_;
};
