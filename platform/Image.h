#pragma once
#include <QImage>

#include "platform/Control.h"

// An image never stretches its picture: it always takes the picture's size, 15 twips a pixel, and
// keeps its top-left corner when the picture changes.
class Image : public Control {
 public:
  Image(Screen& screen, QString name);

  const QImage& Picture() const { return picture_; }
  void setPicture(const QImage& picture);

 private:
  QImage picture_;
};
