#pragma once
#include <QImage>

#include "platform/controls/Image.h"

// What the canvas paints of an image: its picture as converted once, when it was assigned.
inline const QImage& paintedPicture(const Image& image) {
  return image.painted_;
}
