#include "platform/controls/Image.h"

#include <QPainter>

#include "platform/numbers/Twips.h"
#include "platform/pictures/PictureCache.h"

Image::Image(ControlHost& host, QString name) : Control(host, std::move(name)) {}

void Image::setPicture(const QImage& picture) {
  picture_ = picture;
  painted_ = PictureCache::program().forPainting(picture);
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
