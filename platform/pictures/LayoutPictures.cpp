#include "platform/pictures/LayoutPictures.h"

#include <QHash>

#include "platform/forms/FormsError.h"
#include "platform/pictures/PictureFiles.h"

QImage layoutPicture(const QString& name) {
  static QHash<QString, QImage> cache;
  auto found = cache.constFind(name);
  if (found != cache.constEnd()) return *found;
  const QString path = QStringLiteral(":/pictures/%1.bmp").arg(name);
  QImage picture(path);
  if (picture.isNull())
    throw FormsError(pictureFailure(path, QStringLiteral("実行ファイルに含まれていません")));
  cache.insert(name, picture);
  return picture;
}
