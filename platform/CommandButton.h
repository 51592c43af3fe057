#pragma once
#include <QColor>
#include <QFont>
#include <QImage>

#include "platform/Control.h"

// A push button in graphical style: its face in its own background colour, its picture centred on the
// face and clipped to it, or its caption.
class CommandButton : public Control {
 public:
  CommandButton(Screen& screen, QString name);

  // Raises Click, as a click of the player does.
  void click();

  QString caption;
  QColor backColor;
  QFont font;
  QImage picture;
  // Spoken by screen readers; a picture button has no caption to speak.
  QString accessibleName;
  // Enter clicks the default button unless another command button has the focus.
  bool isDefault = false;
};
