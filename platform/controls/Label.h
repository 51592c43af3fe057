#pragma once
#include "platform/controls/CaptionedControl.h"

// A windowless text, painted on its screen's canvas: opaque background, left-aligned, no border, fixed
// size.
class Label : public CaptionedControl {
 public:
  Label(ControlHost& host, QString name);

  bool paintsOnCanvas() const override { return true; }
  void paint(QPainter& painter, const QRect& box) const override;
};
