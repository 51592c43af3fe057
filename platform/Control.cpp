#include "platform/Control.h"

#include "platform/Screen.h"

Control::Control(Screen& screen, ControlKind kind, QString name)
    : screen_(screen), kind_(kind), name_(std::move(name)) {}

void Control::setLeft(float twips) {
  left_ = twips;
  changed();
}

void Control::setTop(float twips) {
  top_ = twips;
  changed();
}

void Control::setVisible(bool visible) {
  visible_ = visible;
  changed();
}

void Control::setGeometry(float left, float top, float width, float height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  changed();
}

void Control::changed() {
  screen_.controlChanged(this);
}
