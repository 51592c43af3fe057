#include "platform/Control.h"

#include "platform/Screen.h"

Control::Control(Screen& screen, QString name) : screen_(screen), name_(std::move(name)) {}

// A write that leaves a value as it was repaints nothing: a cockroach pinned at a wall is written the
// same Top fifty times a second.
void Control::setLeft(float twips) {
  if (twips == left_) return;
  left_ = twips;
  changed();
}

void Control::setTop(float twips) {
  if (twips == top_) return;
  top_ = twips;
  changed();
}

void Control::setVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  changed();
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
  screen_.controlChanged(this);
}
