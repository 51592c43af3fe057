#pragma once
#include "platform/Control.h"

// A control drawn straight onto its screen's canvas, with no window of its own.
class WindowlessControl : public Control {
 public:
  using Control::Control;

  bool paintsOnCanvas() const final { return true; }
  void paint(QPainter& painter, const QRect& box) const override = 0;
};
