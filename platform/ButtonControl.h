#pragma once
#include <QColor>
#include <QFont>
#include <QImage>

#include "platform/Control.h"

// What command and option buttons share: a window of their own, a caption in a font and colours on a
// face, and a click. The screen shows each one as a button widget.
class ButtonControl : public Control {
 public:
  using Control::Control;

  // A click of the player, or of a handler.
  virtual void click() = 0;

  const QString& Caption() const { return caption_; }
  const QColor& BackColor() const { return backColor_; }
  const QColor& ForeColor() const { return foreColor_; }
  const QFont& Font() const { return font_; }
  // Spoken by screen readers; a picture button has no caption to speak.
  const QString& accessibleName() const { return accessibleName_; }
  void setCaption(const QString& caption);
  void setBackColor(const QColor& color);
  void setForeColor(const QColor& color);
  void setFont(const QFont& font);
  void setAccessibleName(const QString& name);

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
  QString caption_;
  QColor backColor_;
  QColor foreColor_ = Qt::black;
  QFont font_;
  QString accessibleName_;
};
