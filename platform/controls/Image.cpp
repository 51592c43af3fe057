#include "platform/controls/Image.h"

#include <QPainter>

#include "platform/numbers/Twips.h"

namespace {

// The window's backing store is 32-bit RGB: a picture in that format is copied, not converted, at
// every paint (an 8-bit picture took eighteen times as long). A picture with transparency
// keeps it.
QImage forPainting(const QImage& picture) {
  return picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                           : QImage::Format_RGB32);
}

}  // namespace

Image::Image(ControlHost& host, QString name) : Control(host, std::move(name)) {}

void Image::setPicture(const QImage& picture) {
  picture_ = picture;
  painted_ = forPainting(picture);
  const float width = pixelsToTwips(picture.width());
  const float height = pixelsToTwips(picture.height());
  // A new size repaints the old and the new rectangle; a new picture of the same size repaints its own.
  if (width != Width() || height != Height())
    setGeometry(Left(), Top(), width, height);
  else
    changed();
}

void Image::paint(QPainter& painter, const QRect& box) const {
  painter.drawImage(box.topLeft(), painted_);
}
