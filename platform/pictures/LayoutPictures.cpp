/*
 * Loads embedded layout pictures by name, keeping each one loaded in a static cache that later
 * calls return from.
 */
#include "platform/pictures/LayoutPictures.h"

#include <QHash>

QImage layoutPicture(const QString& name) {
  static QHash<QString, QImage> cache;
  auto found = cache.constFind(name);
  if (found != cache.constEnd()) return *found;
  QImage picture(layoutPicturePath(name));
  // A null picture is not cached, so a missing name is tried again on every call.
  if (!picture.isNull()) cache.insert(name, picture);
  return picture;
}

QString layoutPicturePath(const QString& name) {
  return QStringLiteral(":/pictures/%1.bmp").arg(name);
}
