#include "platform/controls/Control.h"

#include "platform/controls/ControlHost.h"

Control::Control(ControlHost& host, QString name) : host_(host), name_(std::move(name)) {}

// A control held in place may get the same Top written fifty times a second: assign repaints nothing then.
void Control::setLeft(float twips) {
  assign(left_, twips);
}

void Control::setTop(float twips) {
  assign(top_, twips);
}

void Control::setVisible(bool visible) {
  assign(visible_, visible);
}

void Control::setGeometry(float left, float top, float width, float height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  changed();
}

void Control::paint(QPainter&, const QRect&) const {}

void Control::changed() {
  host_.controlChanged(this);
}
