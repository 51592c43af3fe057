#include "platform/Pictures.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>

#include "platform/FormsError.h"

namespace {

QString failure(const QString& path, const QString& reason) {
  return QStringLiteral("画像を読み込めません: %1\n理由: %2").arg(path, reason);
}

quint32 little32(const QByteArray& bytes, int at) {
  return quint32(quint8(bytes[at])) | quint32(quint8(bytes[at + 1])) << 8 |
         quint32(quint8(bytes[at + 2])) << 16 | quint32(quint8(bytes[at + 3])) << 24;
}

// Qt's bitmap reader fills a file that ends early with whatever it finds; an uncompressed bitmap must
// hold every row of its pixels.
bool cutShort(const QString& path, qint64 size) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray header = file.read(34);
  if (header.size() < 34 || !header.startsWith("BM")) return false;
  const quint32 offset = little32(header, 10);
  const qint64 width = qint32(little32(header, 18));
  const qint64 height = qAbs(qint32(little32(header, 22)));
  const int bits = quint8(header[28]) | quint8(header[29]) << 8;
  const quint32 compression = little32(header, 30);
  if (compression != 0 || width <= 0 || bits <= 0) return false;
  const qint64 stride = ((width * bits + 31) / 32) * 4;
  return size < qint64(offset) + stride * height;
}

}  // namespace

QImage loadPictureFile(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) throw FormsError(failure(path, QStringLiteral("ファイルがありません")));
  if (info.isDir()) throw FormsError(failure(path, QStringLiteral("ファイルではなくフォルダーです")));
  if (info.size() == 0) throw FormsError(failure(path, QStringLiteral("空のファイルです")));
  if (cutShort(path, info.size()))
    throw FormsError(failure(path, QStringLiteral("ファイルが途中で切れています")));
  QImageReader reader(path, "bmp");
  reader.setDecideFormatFromContent(false);
  QImage picture = reader.read();
  if (picture.isNull())
    throw FormsError(
        failure(path, QStringLiteral("ビットマップとして読めません (%1)").arg(reader.errorString())));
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
