// Writes the seed corpus: the game's frames as they are, and small bitmaps made by hand, one of every
// kind the reader takes (each depth, header, row order, bit fields, RLE streams with every command).
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstdio>

#include "tests/support/BitmapFile.h"

namespace {

BitmapFile plain(int bits, qint32 height, qint64 headerSize) {
  BitmapFile file;
  file.headerSize = headerSize;
  file.width = 7;
  file.height = height;
  file.bits = bits;
  if (bits <= 8) file.colours = palette(1 << bits);
  file.pixels = plainRows(
      7, height, bits, [&](int x, int y) { return quint32(x * 37 + y * 11) % (1u << std::min(bits, 24)); });
  return file;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: fuzz_seeds <corpus folder> [frame.bmp...]\n");
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  if (!QDir().mkpath(out.path())) return 1;
  int written = 0;
  auto write = [&](const QString& name, const QByteArray& bytes) {
    QFile file(out.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) std::exit(1);
    ++written;
  };

  for (int i = 2; i < argc; ++i) {
    QFile frame(QString::fromLocal8Bit(argv[i]));
    if (!frame.open(QIODevice::ReadOnly)) return 1;
    write(QFileInfo(frame).fileName(), frame.readAll());
  }
  for (int bits : {1, 4, 8, 16, 24, 32})
    for (qint64 headerSize : {12, 40, 64, 108, 124})
      for (qint32 height : {3, -3}) {
        if (headerSize == 12 && (bits == 16 || bits == 32 || height < 0)) continue;
        write(QStringLiteral("plain-%1-%2-%3.bmp").arg(bits).arg(headerSize).arg(height),
              plain(bits, height, headerSize).bytes());
      }
  for (qint64 headerSize : {40, 108, 124}) {
    BitmapFile fields = plain(16, 3, headerSize);
    fields.compression = 3;
    fields.masks = {0xF800, 0x07E0, 0x001F};
    if (headerSize > 40) fields.masks = {0x0F00, 0x00F0, 0x000F, 0xF000};
    write(QStringLiteral("fields16-%1.bmp").arg(headerSize), fields.bytes());
    fields = plain(32, 3, headerSize);
    fields.compression = 3;
    fields.masks = {0xFF0000, 0xFF00, 0xFF, headerSize > 40 ? 0xFF000000 : 0};
    write(QStringLiteral("fields32-%1.bmp").arg(headerSize), fields.bytes());
  }
  BitmapFile fewer = plain(8, 3, 40);
  fewer.colours = palette(20);
  fewer.coloursUsed = 20;
  fewer.pixels = plainRows(7, 3, 8, [](int x, int y) { return quint32(x + y); });
  write(QStringLiteral("plain-8-20-colours.bmp"), fewer.bytes());

  // Tables that count fewer colours than they have room for: a count raised to 256 is still a picture.
  for (int bits : {1, 4}) {
    BitmapFile roomy = plain(bits, 3, 40);
    roomy.coloursUsed = 1u << bits;
    roomy.gap = (256 - (1 << bits)) * 4;
    write(QStringLiteral("plain-%1-room-for-256.bmp").arg(bits), roomy.bytes());
  }

  // Runs, runs into the padding, ends of line, jumps, written-out pixels with their padding, the end.
  write(QStringLiteral("rle8.bmp"),
        rleBitmap(8, bytesOf({0, 2, 1, 0, 0, 3, 1, 2, 3, 0, 1, 2, 0, 0, 8, 1, 0, 0, 0, 2, 2, 0, 3, 3, 0, 1}))
            .bytes());
  write(QStringLiteral("rle4.bmp"),
        rleBitmap(4, bytesOf({0,    2,    1,    0, 0, 3, 0x12, 0x30, 1, 0x40, 0, 0,    0, 5,
                              0x12, 0x34, 0x50, 0, 0, 0, 0,    2,    2, 0,    3, 0x56, 0, 1}))
            .bytes());
  write(QStringLiteral("rle8-early-end.bmp"), rleBitmap(8, bytesOf({2, 1, 0, 0, 0, 1})).bytes());
  std::printf("%d seeds in %s\n", written, argv[1]);
  return 0;
}
