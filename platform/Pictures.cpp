#include "platform/Pictures.h"

#include <QFileInfo>
#include <QHash>
#include <QImageReader>

#include "platform/FormsError.h"

namespace {

QString failure(const QString& path, const QString& reason) {
  return QStringLiteral("画像を読み込めません: %1\n理由: %2").arg(path, reason);
}

}  // namespace

QImage loadPictureFile(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) throw FormsError(failure(path, QStringLiteral("ファイルがありません")));
  if (info.isDir()) throw FormsError(failure(path, QStringLiteral("ファイルではなくフォルダーです")));
  if (info.size() == 0) throw FormsError(failure(path, QStringLiteral("空のファイルです")));
  QImageReader reader(path, "bmp");
  reader.setDecideFormatFromContent(false);
  QImage picture = reader.read();
  if (picture.isNull())
    throw FormsError(failure(path, QStringLiteral("ビットマップとして読めません (%1)").arg(reader.errorString())));
  return picture;
}

QImage layoutPicture(const QString& name) {
  static QHash<QString, QImage> cache;
  auto found = cache.constFind(name);
  if (found != cache.constEnd()) return *found;
  const QString path = QStringLiteral(":/pictures/%1.bmp").arg(name);
  QImage picture(path);
  if (picture.isNull()) throw FormsError(failure(path, QStringLiteral("実行ファイルに含まれていません")));
  cache.insert(name, picture);
  return picture;
}
