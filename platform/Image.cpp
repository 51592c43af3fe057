/*
 * Stores an image's picture and resizes the image to it, keeping its top-left corner in place.
 */
#include "platform/Image.h"

#include "platform/Twips.h"

Image::Image(Screen& screen, QString name) : Control(screen, ControlKind::Image, std::move(name)) {}

void Image::setPicture(const QImage& picture) {
  picture_ = picture;
  setGeometry(Left(), Top(), pixelsToTwips(picture.width()), pixelsToTwips(picture.height()));
}
