#pragma once
#include <QByteArray>
#include <QList>
#include <QRgb>
#include <cstdint>
#include <functional>
#include <initializer_list>

// A bitmap file built field by field, as other programs write them, or damaged on purpose.
struct BitmapFile {
  qint64 headerSize = 40;  // 12, 40, 64, 108, 124, or anything else to be refused
  qint32 width = 3;
  qint32 height = 2;  // negative: the top row first
  int planes = 1;
  int bits = 24;
  quint32 compression = 0;
  quint32 coloursUsed = 0;  // written as is; the table below is written whatever it says
  QList<QRgb> colours;
  QList<quint32> masks;    // red, green, blue (and alpha), after a header of 40 bytes
  qint64 gap = 0;          // bytes between the colour table and the pixels
  qint64 offsetShift = 0;  // added to the true pixel offset in the file header
  QByteArray pixels;       // as stored: padded rows, or an RLE stream

  QByteArray bytes() const {
    QByteArray out("BM");
    auto put16 = [&](quint32 v) { out.append(char(v)).append(char(v >> 8)); };
    auto put32 = [&](quint32 v) { put16(v & 0xFFFF), put16(v >> 16); };
    const bool core = headerSize == 12;
    const qint64 table = colours.size() * (core ? 3 : 4) + (headerSize < 108 ? masks.size() * 4 : 0);
    const qint64 offset = 14 + headerSize + table + gap;
    put32(quint32(offset + pixels.size()));
    put32(0);
    put32(quint32(offset + offsetShift));
    put32(quint32(headerSize));
    if (core) {
      put16(quint16(width)), put16(quint16(height)), put16(planes), put16(bits);
    } else {
      put32(quint32(width)), put32(quint32(height)), put16(planes), put16(bits);
      put32(compression), put32(quint32(pixels.size())), put32(2835), put32(2835);
      put32(coloursUsed), put32(0);
      QByteArray rest(headerSize > 40 ? headerSize - 40 : 0, '\0');
      // The masks of a 108 or 124 byte header live inside it.
      if (headerSize >= 108)
        for (qsizetype i = 0; i < masks.size(); ++i)
          for (int b = 0; b < 4; ++b) rest[i * 4 + b] = char(masks[i] >> (8 * b));
      out.append(rest);
    }
    if (headerSize < 108)
      for (quint32 mask : masks) put32(mask);
    for (QRgb c : colours) {
      out.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c)));
      if (!core) out.append('\0');
    }
    out.append(QByteArray(gap, '\0'));
    return out.append(pixels);
  }
};

// Uncompressed rows, bottom row first as the file stores them unless the height is negative, each
// padded to 4 bytes; `value(x, y)` gives the stored value of the pixel at column x of picture row y
// (counted from the top): a colour index, or the 16, 24 or 32 bits.
inline QByteArray plainRows(int width, int height, int bits, const std::function<quint32(int, int)>& value) {
  const int rows = height < 0 ? -height : height;
  const int stride = (width * bits + 31) / 32 * 4;
  QByteArray out;
  for (int i = 0; i < rows; ++i) {
    const int y = height < 0 ? i : rows - 1 - i;
    QByteArray row(stride, '\0');
    for (int x = 0; x < width; ++x) {
      const quint32 v = value(x, y);
      if (bits < 8) {
        const int perByte = 8 / bits, shift = 8 - bits * (x % perByte + 1);
        row[x / perByte] = char(quint8(row[x / perByte]) | (v << shift));
      } else {
        for (int b = 0; b < bits / 8; ++b) row[x * bits / 8 + b] = char(v >> (8 * b));
      }
    }
    out.append(row);
  }
  return out;
}

// Colours enough for any table: n distinct ones.
inline QList<QRgb> palette(int n) {
  QList<QRgb> list;
  for (int i = 0; i < n; ++i) list << qRgb((i * 67) % 256, (i * 151 + 40) % 256, (i * 29 + 90) % 256);
  return list;
}

// An RLE picture of 5 x 3 pixels with 4 (RLE8) or 16 (RLE4) colours, its stream as given.
inline BitmapFile rleBitmap(int bits, QByteArray stream) {
  BitmapFile file;
  file.width = 5;
  file.height = 3;
  file.bits = bits;
  file.compression = bits == 8 ? 1 : 2;
  file.colours = palette(bits == 8 ? 4 : 16);
  file.coloursUsed = bits == 8 ? 4 : 0;
  file.pixels = std::move(stream);
  return file;
}

// Bytes written out one by one, as an RLE stream or a header field is read in a hex dump.
inline QByteArray bytesOf(std::initializer_list<int> values) {
  QByteArray out;
  for (int v : values) out.append(char(v));
  return out;
}
