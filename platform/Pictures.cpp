#include "platform/Pictures.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/FormsError.h"

namespace {

// No frame picture comes near these. They also keep every size sum below far inside 64 bits: a row is
// at most 2^18 bytes, the pixels at most 2^34.
constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;
constexpr qint64 kMaxSide = 65536;

QString systemReason(int error) {
  return QString::fromLocal8Bit(std::strerror(error));
}

// Why the system refused a path: the first part of it, from the top, that stat refuses names the
// culprit (a missing folder, a folder that cannot be entered, a file where a folder should be, a
// symlink loop). Empty when every part is there, so that the fault lies with the last part itself.
QString pathProblem(const QString& path) {
  const QStringList parts = path.split(QLatin1Char('/'));
  QString prefix;
  QString parent = path.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QStringLiteral(".");
  bool parentIsFile = false;
  for (qsizetype i = 0; i < parts.size(); ++i) {
    prefix = i == 0 ? parts[0] : prefix + QLatin1Char('/') + parts[i];
    if (prefix.isEmpty()) continue;
    struct stat info {};
    if (::stat(QFile::encodeName(prefix).constData(), &info) == 0) {
      parent = prefix;
      parentIsFile = S_ISREG(info.st_mode);
      continue;
    }
    const int error = errno;
    switch (error) {
      case ENOENT:
        if (prefix == path) return QStringLiteral("ファイルがありません");
        return QStringLiteral("フォルダー %1 がありません").arg(prefix);
      case EACCES:
        return QStringLiteral("フォルダー %1 に入る権限がありません").arg(parent);
      case ENOTDIR:
        if (parentIsFile) return QStringLiteral("%1 はフォルダーではなくファイルです").arg(parent);
        return QStringLiteral("%1 はフォルダーではありません").arg(parent);
      case ELOOP:
        return QStringLiteral("%1 はシンボリックリンクが輪になっていて辿れません").arg(prefix);
      default:
        return QStringLiteral("%1: %2").arg(prefix, systemReason(error));
    }
  }
  return {};
}

quint32 little16(const QByteArray& bytes, qsizetype at) {
  return quint32(quint8(bytes[at])) | quint32(quint8(bytes[at + 1])) << 8;
}

quint32 little32(const QByteArray& bytes, qsizetype at) {
  return little16(bytes, at) | little16(bytes, at + 2) << 16;
}

// What no bitmap can be, read from its header with 64-bit sums and bounds checked before any product.
// Qt's reader fills a file that ends early with whatever it finds, so an uncompressed bitmap must hold
// every row of its pixels here.
QString headerProblem(const QByteArray& bytes) {
  const qint64 size = bytes.size();
  if (size == 0) return QStringLiteral("空のファイルです");
  if (!bytes.startsWith("BM")) return QStringLiteral("ビットマップではありません (先頭が BM ではありません)");
  if (size < 18)
    return QStringLiteral("ファイルが途中で切れています (ヘッダーが %1 バイトしかありません)").arg(size);
  const qint64 headerSize = little32(bytes, 14);
  // The core header of 12 bytes, and the Windows and OS/2 headers from 40 bytes up.
  if (headerSize != 12 && headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 64 &&
      headerSize != 108 && headerSize != 124)
    return QStringLiteral("ビットマップのヘッダーの大きさが正しくありません (%1)").arg(headerSize);
  if (14 + headerSize > size)
    return QStringLiteral(
               "ファイルが途中で切れています (ヘッダーに %1 バイト要りますが %2 バイトしかありません)")
        .arg(14 + headerSize)
        .arg(size);

  const bool core = headerSize == 12;
  const qint64 width = core ? qint64(little16(bytes, 18)) : qint64(qint32(little32(bytes, 18)));
  const qint64 height = core ? qint64(little16(bytes, 20)) : qint64(qint32(little32(bytes, 22)));
  const qint64 bits = little16(bytes, core ? 24 : 28);
  const quint32 compression = core ? 0 : little32(bytes, 30);
  const qint64 offset = little32(bytes, 10);

  if (width <= 0) return QStringLiteral("ビットマップの幅が正しくありません (%1)").arg(width);
  if (width > kMaxSide) return QStringLiteral("ビットマップの幅が大きすぎます (%1)").arg(width);
  // A negative height means rows top down; -2^31 has no positive counterpart.
  if (height == 0 || height == INT32_MIN)
    return QStringLiteral("ビットマップの高さが正しくありません (%1)").arg(height);
  const qint64 rows = height < 0 ? -height : height;
  if (rows > kMaxSide) return QStringLiteral("ビットマップの高さが大きすぎます (%1)").arg(height);
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
    return QStringLiteral("ビットマップの 1 画素のビット数が正しくありません (%1)").arg(bits);
  const bool rle = (compression == 1 && bits == 8) || (compression == 2 && bits == 4);
  const bool plain = compression == 0 || (compression == 3 && (bits == 16 || bits == 32));
  if (!rle && !plain)
    return QStringLiteral("ビットマップの圧縮方式に対応していません (方式 %1、%2 ビット)")
        .arg(compression)
        .arg(bits);
  if (offset < 14 + headerSize)
    return QStringLiteral("ビットマップの画素の位置がヘッダーに重なっています (%1 バイト目)").arg(offset);
  if (offset >= size)
    return QStringLiteral("ビットマップの画素の位置がファイルの外です (%1 バイト目、ファイルは %2 バイト)")
        .arg(offset)
        .arg(size);
  if (plain) {
    const qint64 stride = (width * bits + 31) / 32 * 4;
    const qint64 needed = offset + stride * rows;
    if (needed > size)
      return QStringLiteral(
                 "ファイルが途中で切れています (画素まで %1 バイト要りますが %2 バイトしかありません)")
          .arg(needed)
          .arg(size);
  }
  return {};
}

// The whole file, read once. Non-blocking, so that a named pipe in place of the file cannot hang the
// game; only a regular file is read.
QString readAll(const QString& path, QByteArray& bytes) {
  const int file = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (file < 0) {
    const int error = errno;
    const QString where = pathProblem(path);
    if (!where.isEmpty()) return where;
    return error == EACCES ? QStringLiteral("ファイルを読む権限がありません") : systemReason(error);
  }
  struct Closer {
    int file;
    ~Closer() { ::close(file); }
  } closer{file};

  struct stat info {};
  if (::fstat(file, &info) != 0) return systemReason(errno);
  if (S_ISDIR(info.st_mode)) return QStringLiteral("ファイルではなくフォルダーです");
  if (!S_ISREG(info.st_mode)) return QStringLiteral("普通のファイルではありません");
  if (info.st_size > kMaxFileBytes)
    return QStringLiteral("ファイルが大きすぎます (%1 バイト)").arg(qint64(info.st_size));

  bytes.reserve(qsizetype(info.st_size));
  char chunk[65536];
  for (;;) {
    const ssize_t n = ::read(file, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return systemReason(errno);
    if (n == 0) return {};
    bytes.append(chunk, n);
    // The file may grow while it is read.
    if (bytes.size() > kMaxFileBytes)
      return QStringLiteral("ファイルが大きすぎます (%1 バイトを超えます)").arg(kMaxFileBytes);
  }
}

}  // namespace

PictureRead readPictureFile(const QString& path) {
  QByteArray bytes;
  if (QString problem = readAll(path, bytes); !problem.isEmpty()) return {{}, problem};
  if (QString problem = headerProblem(bytes); !problem.isEmpty()) return {{}, problem};
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  // The bitmap reader only: the content is never probed for another format.
  QImageReader reader(&buffer, "bmp");
  reader.setAutoDetectImageFormat(false);
  reader.setDecideFormatFromContent(false);
  QImage picture = reader.read();
  if (picture.isNull())
    return {{}, QStringLiteral("ビットマップとして読めません (%1)").arg(reader.errorString())};
  return {picture, {}};
}

QImage loadPictureFile(const QString& path) {
  PictureRead read = readPictureFile(path);
  if (!read.problem.isEmpty()) throw FormsError(pictureFailure(path, read.problem));
  return read.picture;
}

QString pictureFolderProblem(const QString& folder) {
  // Looking up "." inside the folder needs what every file of it needs: the folder, and leave to enter.
  return pathProblem(folder + QStringLiteral("/."));
}

QString pictureFailure(const QString& path, const QString& problem) {
  return QStringLiteral("画像を読み込めません: %1\n理由: %2").arg(path, problem);
}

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
