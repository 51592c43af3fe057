// libFuzzer target: any bytes as a frame file, read by the game's reader. Beyond the sanitizers, every
// picture it accepts must come without a word from Qt, within the size bounds, and with the very
// pixels that Qt's own reader makes of the same bytes (those an RLE stream skips at colour 0).
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <cstdio>
#include <cstdlib>

#include "platform/pictures/BitmapHeader.h"
#include "platform/pictures/PictureFiles.h"
#include "tests/support/QtReading.h"

namespace {

QString path;
QStringList messages;

[[noreturn]] void finding(const char* what, const QString& detail = {}) {
  std::fprintf(stderr, "FINDING: %s %s\n", what, qPrintable(detail));
  std::fflush(stderr);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The file each input is written to: in memory where the system offers it.
  const QString folder =
      QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
  path = QStringLiteral("%1/kasarindo-fuzz-%2.bmp").arg(folder).arg(::getpid());
  std::atexit([] { QFile::remove(path); });
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { messages << text; });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
      finding("cannot write", path);
  }
  messages.clear();
  const PictureRead read = readPictureFile(path);
  if (!read.problem.isEmpty()) {
    if (!read.picture.isNull()) finding("a picture with a problem", read.problem);
    return 0;
  }
  if (!messages.isEmpty()) finding("Qt spoke while a picture was read:", messages.join(QLatin1Char('\n')));
  const QImage& ours = read.picture;
  if (ours.isNull()) finding("no picture and no problem");
  if (ours.width() > kMaxPictureSide || ours.height() > kMaxPictureSide ||
      qint64(ours.width()) * ours.height() > kMaxPicturePixels)
    finding("a picture past the bounds");

  const QImage qt = qtReading(bytes);
  if (qt.isNull()) finding("Qt cannot read a picture that was accepted");
  if (qt.size() != ours.size()) finding("Qt's picture has another size");
  if (qt.convertToFormat(QImage::Format_ARGB32) != ours.convertToFormat(QImage::Format_ARGB32))
    finding("a pixel differs from Qt's");
  return 0;
}
