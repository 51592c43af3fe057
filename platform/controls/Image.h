#pragma once
#include <QImage>

#include "platform/controls/Control.h"

// A windowless picture, painted on its screen's canvas. An image never stretches its picture: it always
// takes the picture's size, 15 twips a pixel, and keeps its top-left corner when the picture changes.
class Image : public Control {
 public:
  Image(ControlHost& host, QString name);

  // The picture as it was assigned, 8-bit pictures included.
  const QImage& Picture() const { return picture_; }
  void setPicture(const QImage& picture);

  bool paintsOnCanvas() const override { return true; }
  void paint(QPainter& painter, const QRect& box) const override;

 private:
  // The tests read what is painted through tests/support/PaintedPicture.h.
  friend const QImage& paintedPicture(const Image& image);

  QImage picture_;
  // The same picture converted once, when assigned, to the format the screen paints fastest (a frame
  // picture's conversion is kept with it, and not made again).
  QImage painted_;
};
