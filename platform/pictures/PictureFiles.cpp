#include "platform/pictures/PictureFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <cerrno>
#include <cstring>

#include "platform/pictures/BitmapHeader.h"
#include "platform/pictures/PictureCache.h"
#include "platform/pictures/RleBitmap.h"

namespace {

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

}  // namespace

// Non-blocking, so that a named pipe in place of the file cannot hang the game; only a regular file is
// read.
QString readPictureBytes(const QString& path, QByteArray& bytes) {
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

  // Read straight into the array, with room for a byte more than the size the file had, so that the
  // end shows without another copy. The file may grow or shrink while it is read.
  bytes.resize(qsizetype(info.st_size) + 1);
  qsizetype filled = 0;
  for (;;) {
    if (filled == bytes.size()) bytes.resize(filled + 65536);
    const ssize_t n = ::read(file, bytes.data() + filled, size_t(bytes.size() - filled));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return systemReason(errno);
    if (n == 0) {
      bytes.resize(filled);
      return {};
    }
    filled += n;
    if (filled > kMaxFileBytes)
      return QStringLiteral("ファイルが大きすぎます (%1 バイトを超えます)").arg(kMaxFileBytes);
  }
}

PictureRead readPictureFile(const QString& path) {
  return PictureCache::program().check(path);
}

PictureRead decodePictureBytes(QByteArray bytes) {
  BitmapHeader header;
  if (QString problem = readBitmapHeader(bytes, header); !problem.isEmpty()) return {{}, problem};
  if (header.rle()) {
    QImage picture;
    if (QString problem = decodeRleBitmap(bytes, header, picture); !problem.isEmpty()) return {{}, problem};
    return {picture, {}};
  }
  if (QString problem = plainPixelsProblem(bytes, header); !problem.isEmpty()) return {{}, problem};
  QByteArray forQt = bytesForQt(bytes, header);
  QBuffer buffer(&forQt);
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

QString pictureFolderProblem(const QString& folder) {
  // Looking up "." inside the folder needs what every file of it needs: the folder, and leave to enter.
  return pathProblem(folder + QStringLiteral("/."));
}

QString pictureFailure(const QString& path, const QString& problem) {
  return QStringLiteral("画像を読み込めません: %1\n理由: %2").arg(path, problem);
}
