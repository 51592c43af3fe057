/*
 * Joins the application folder, "/data/", the base name, the frame number and ".bmp" into one
 * path.
 */
#include "game/FramePicturePath.h"

#include "platform/forms/Forms.h"

QString FramePicturePath(const Forms& forms, const char* baseName, std::int16_t n) {
  return forms.AppPath() + QStringLiteral("/data/") + QString::fromUtf8(baseName) + QString::number(n) +
         QStringLiteral(".bmp");
}
