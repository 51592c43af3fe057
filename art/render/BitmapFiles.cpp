#include "render/BitmapFiles.h"

#include <QtEndian>

#include "render/Palette.h"

namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr qint32 kPixelsPerMetre = 3780;  // 96 dots per inch

// Bytes of one stored row: `bits` per pixel, padded to a whole number of 32-bit words.
int rowStride(int width, int bits) {
  return ((width * bits + 31) / 32) * 4;
}

class LittleEndian {
 public:
  explicit LittleEndian(QByteArray* out) : out_(out) {}
  void u8(quint8 v) { out_->append(char(v)); }
  void u16(quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    out_->append(b, 2);
  }
  void u32(quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out_->append(b, 4);
  }
  void colour(QRgb c) {  // a colour table entry: blue, green, red, reserved
    u8(quint8(qBlue(c)));
    u8(quint8(qGreen(c)));
    u8(quint8(qRed(c)));
    u8(0);
  }

 private:
  QByteArray* out_;
};

void fileHeader(LittleEndian& le, quint32 pixelOffset, quint32 fileSize) {
  le.u8('B');
  le.u8('M');
  le.u32(fileSize);
  le.u32(0);  // two reserved words
  le.u32(pixelOffset);
}

// BITMAPINFOHEADER. `storedHeight` is positive (bottom-up); an icon stores twice the height (image + mask).
void infoHeader(LittleEndian& le, int width, int storedHeight, int bits, quint32 imageSize, int colours) {
  le.u32(kInfoHeaderSize);
  le.u32(quint32(width));
  le.u32(quint32(storedHeight));
  le.u16(1);  // planes
  le.u16(quint16(bits));
  le.u32(0);  // BI_RGB: uncompressed
  le.u32(imageSize);
  le.u32(kPixelsPerMetre);
  le.u32(kPixelsPerMetre);
  le.u32(quint32(colours));  // colours used
  le.u32(0);                 // all colours important
}

// Index rows bottom-up at `bits` per pixel (8 or 4), padded.
QByteArray packIndices(const IndexedPicture& indexed, int width, int height, int bits) {
  const int stride = rowStride(width, bits);
  QByteArray rows(qsizetype(stride) * height, '\0');
  for (int y = 0; y < height; ++y) {
    char* row = rows.data() + qsizetype(height - 1 - y) * stride;
    for (int x = 0; x < width; ++x) {
      const unsigned char index = indexed.pixels[qsizetype(y) * width + x];
      if (bits == 8) {
        row[x] = char(index);
      } else {
        row[x / 2] = char(row[x / 2] | (x % 2 == 0 ? index << 4 : index));  // high nibble first
      }
    }
  }
  return rows;
}

}  // namespace

QByteArray encodeBmp24(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  const int width = rgb.width(), height = rgb.height();
  const int stride = rowStride(width, 24);
  const quint32 imageSize = quint32(stride) * quint32(height);
  const quint32 offset = kFileHeaderSize + kInfoHeaderSize;

  QByteArray out;
  out.reserve(qsizetype(offset + imageSize));
  LittleEndian le(&out);
  fileHeader(le, offset, offset + imageSize);
  infoHeader(le, width, height, 24, imageSize, 0);
  for (int y = height - 1; y >= 0; --y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      le.u8(quint8(qBlue(line[x])));
      le.u8(quint8(qGreen(line[x])));
      le.u8(quint8(qRed(line[x])));
    }
    for (int pad = width * 3; pad < stride; ++pad) le.u8(0);
  }
  return out;
}

QByteArray encodeBmp8(const QImage& image) {
  const int width = image.width(), height = image.height();
  // The floor green is pinned so that floor pixels keep their exact colour after quantising.
  const IndexedPicture indexed = quantise(image, 256, {qRgb(0, 128, 0)});
  const QByteArray rows = packIndices(indexed, width, height, 8);
  const quint32 offset = kFileHeaderSize + kInfoHeaderSize + 256 * 4;

  QByteArray out;
  LittleEndian le(&out);
  fileHeader(le, offset, offset + quint32(rows.size()));
  infoHeader(le, width, height, 8, quint32(rows.size()), 256);
  for (int i = 0; i < 256; ++i) le.colour(i < indexed.colours.size() ? indexed.colours[i] : qRgb(0, 0, 0));
  out.append(rows);
  return out;
}

QByteArray encodeIco16(const QImage& image) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  const int width = argb.width(), height = argb.height();
  // Transparent pixels show through the mask; their colour bits must be black for that to work.
  QImage flattened = argb.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (qAlpha(argb.pixel(x, y)) < 128) flattened.setPixel(x, y, qRgb(0, 0, 0));
    }
  }
  const IndexedPicture indexed = quantise(flattened, 16, {qRgb(0, 0, 0)});
  const QByteArray colourRows = packIndices(indexed, width, height, 4);

  const int maskStride = rowStride(width, 1);
  QByteArray maskRows(qsizetype(maskStride) * height, '\0');
  for (int y = 0; y < height; ++y) {
    char* row = maskRows.data() + qsizetype(height - 1 - y) * maskStride;
    for (int x = 0; x < width; ++x) {
      if (qAlpha(argb.pixel(x, y)) < 128) row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
    }
  }

  const quint32 imageBytes = kInfoHeaderSize + 16 * 4 + quint32(colourRows.size() + maskRows.size());
  constexpr quint32 kDirectorySize = 6 + 16;
  QByteArray out;
  LittleEndian le(&out);
  le.u16(0);  // ICONDIR: reserved, type 1 (icon), one image
  le.u16(1);
  le.u16(1);
  le.u8(quint8(width & 0xff));  // ICONDIRENTRY: 256 is stored as 0
  le.u8(quint8(height & 0xff));
  le.u8(16);  // colours in the table
  le.u8(0);
  le.u16(1);  // planes
  le.u16(4);  // bits per pixel
  le.u32(imageBytes);
  le.u32(kDirectorySize);
  infoHeader(le, width, 2 * height, 4, quint32(colourRows.size() + maskRows.size()), 16);
  for (int i = 0; i < 16; ++i) le.colour(i < indexed.colours.size() ? indexed.colours[i] : qRgb(0, 0, 0));
  out.append(colourRows);
  out.append(maskRows);
  return out;
}
