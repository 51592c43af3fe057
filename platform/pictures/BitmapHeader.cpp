#include "platform/pictures/BitmapHeader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace {

quint32 little16(const QByteArray& bytes, qint64 at) {
  return quint32(quint8(bytes[at])) | quint32(quint8(bytes[at + 1])) << 8;
}

quint32 little32(const QByteArray& bytes, qint64 at) {
  return little16(bytes, at) | little16(bytes, at + 2) << 16;
}

QString cutShort(qint64 needed, qint64 size) {
  return QStringLiteral("ファイルが途中で切れています (画素まで %1 バイト要りますが %2 バイトしかありません)")
      .arg(needed)
      .arg(size);
}

// Bit fields as Qt's reader can show them: each colour's mask one run of 1 to 8 bits inside the pixel,
// alpha's too when there is one, and no two masks sharing a bit. Qt refuses a mask of all 32 bits
// with an English reason, shows a channel of more than 8 bits as black and a mask with gaps as noise.
QString masksProblem(const std::array<quint32, 4>& masks, qint64 bits) {
  static const char* const names[] = {"赤", "緑", "青", "アルファ"};
  auto hex = [](quint32 mask) { return QStringLiteral("0x%1").arg(mask, 0, 16); };
  for (int i = 0; i < 4; ++i) {
    const quint32 mask = masks[i];
    const QString name = QString::fromUtf8(names[i]);
    if (mask == 0) {
      if (i == 3) continue;  // no alpha
      return QStringLiteral("ビットマップの%1のマスクがありません (0)").arg(name);
    }
    if (bits == 16 && mask > 0xFFFF)
      return QStringLiteral("ビットマップの%1のマスクが 16 ビットの画素からはみ出しています (%2)")
          .arg(name, hex(mask));
    const quint32 run = mask >> std::countr_zero(mask);
    if ((run & (run + 1)) != 0)
      return QStringLiteral("ビットマップの%1のマスクのビットが続いていません (%2)").arg(name, hex(mask));
    if (run > 0xFF)
      return QStringLiteral("ビットマップの%1のマスクが 8 ビットを超えています (%2)").arg(name, hex(mask));
    for (int j = 0; j < i; ++j)
      if (masks[j] & mask)
        return QStringLiteral("ビットマップの%1と%2のマスクが重なっています (%3、%4)")
            .arg(QString::fromUtf8(names[j]), name, hex(masks[j]), hex(mask));
  }
  return {};
}

}  // namespace

// Every field is read into 64 bits and checked against its bounds before it takes part in a sum or a
// product; with the bounds, every size below is far inside 64 bits.
QString readBitmapHeader(const QByteArray& bytes, BitmapHeader& header) {
  const qint64 size = bytes.size();
  if (size == 0) return QStringLiteral("空のファイルです");
  if (!bytes.startsWith("BM")) return QStringLiteral("ビットマップではありません (先頭が BM ではありません)");
  if (size < 18)
    return QStringLiteral("ファイルが途中で切れています (ヘッダーが %1 バイトしかありません)").arg(size);
  const qint64 headerSize = little32(bytes, 14);
  // The core header, the Windows headers of 40, 108 and 124 bytes, and OS/2's of 64. Qt takes one of
  // 52 or 56 bytes (Windows with masks) for a core header and reads nonsense, so neither is offered.
  if (headerSize != 12 && headerSize != 40 && headerSize != 64 && headerSize != 108 && headerSize != 124)
    return QStringLiteral("ビットマップのヘッダーの大きさに対応していません (%1)").arg(headerSize);
  if (14 + headerSize > size)
    return QStringLiteral(
               "ファイルが途中で切れています (ヘッダーに %1 バイト要りますが %2 バイトしかありません)")
        .arg(14 + headerSize)
        .arg(size);

  const bool core = headerSize == 12;
  const qint64 width = core ? qint64(little16(bytes, 18)) : qint64(qint32(little32(bytes, 18)));
  const qint64 height = core ? qint64(little16(bytes, 20)) : qint64(qint32(little32(bytes, 22)));
  const qint64 planes = little16(bytes, core ? 22 : 26);
  const qint64 bits = little16(bytes, core ? 24 : 28);
  const quint32 compression = core ? 0 : little32(bytes, 30);
  const qint64 coloursUsed = core ? 0 : little32(bytes, 46);
  const qint64 offset = little32(bytes, 10);

  if (width <= 0) return QStringLiteral("ビットマップの幅が正しくありません (%1)").arg(width);
  if (width > kMaxPictureSide)
    return QStringLiteral("ビットマップの幅が大きすぎます (%1、%2 まで)").arg(width).arg(kMaxPictureSide);
  // A negative height means rows top down; -2^31 has no positive counterpart.
  if (height == 0 || height == INT32_MIN)
    return QStringLiteral("ビットマップの高さが正しくありません (%1)").arg(height);
  const qint64 rows = height < 0 ? -height : height;
  if (rows > kMaxPictureSide)
    return QStringLiteral("ビットマップの高さが大きすぎます (%1、%2 まで)").arg(height).arg(kMaxPictureSide);
  if (width * rows > kMaxPicturePixels)
    return QStringLiteral("ビットマップが大きすぎます (%1 × %2 画素、%3 画素まで)")
        .arg(width)
        .arg(rows)
        .arg(kMaxPicturePixels);
  if (planes != 1) return QStringLiteral("ビットマップの面の数が正しくありません (%1)").arg(planes);
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
    return QStringLiteral("ビットマップの 1 画素のビット数が正しくありません (%1)").arg(bits);
  const bool rle = (compression == 1 && bits == 8) || (compression == 2 && bits == 4);
  // Bit fields follow a Windows header; in OS/2's 64-byte header, method 3 is a Huffman code.
  const bool bitFields = compression == 3 && (bits == 16 || bits == 32) && headerSize != 64;
  const bool plain = compression == 0 || bitFields;
  if (!rle && !plain)
    return QStringLiteral("ビットマップの圧縮方式に対応していません (方式 %1、%2 ビット)")
        .arg(compression)
        .arg(bits);
  // RLE streams run from the bottom row up; the format has no top-down order for them.
  if (rle && height < 0)
    return QStringLiteral("RLE で圧縮したビットマップは下の行から書くものです (高さ %1)").arg(height);
  // A colour table holds up to 256 colours; a core header has no count and always the full table.
  if (bits <= 8 && coloursUsed > 256)
    return QStringLiteral("ビットマップの色の数が多すぎます (%1 色、256 色まで)").arg(coloursUsed);
  const qint64 tableEntries = bits > 8 ? 0 : coloursUsed > 0 ? coloursUsed : qint64(1) << bits;
  const qint64 colours = bits > 8 ? 0 : std::min(tableEntries, qint64(1) << bits);
  const qint64 entryBytes = core ? 3 : 4;
  // With bit fields, the three colour masks follow a header that has no room for them.
  const qint64 tableAt = 14 + headerSize + (compression == 3 && headerSize < 108 ? 12 : 0);
  const qint64 tableEnd = tableAt + tableEntries * entryBytes;

  if (offset < 14 + headerSize)
    return QStringLiteral("ビットマップの画素の位置がヘッダーに重なっています (%1 バイト目)").arg(offset);
  // Qt reads the colour table (or the masks) first and then the pixels where it stands, wherever the
  // offset points, so that a table reaching past the offset shifts every row.
  if (offset < tableEnd)
    return QStringLiteral(
               "ビットマップの画素の位置が色の表に重なっています (%1 バイト目、色の表は %2 バイト目まで)")
        .arg(offset)
        .arg(tableEnd);
  if (offset >= size)
    return QStringLiteral("ビットマップの画素の位置がファイルの外です (%1 バイト目、ファイルは %2 バイト)")
        .arg(offset)
        .arg(size);
  // The masks stand right after the first 40 bytes of the header, inside the larger ones (which
  // add alpha), and the checks above keep them inside the file.
  if (bitFields) {
    const std::array<quint32, 4> masks = {little32(bytes, 54), little32(bytes, 58), little32(bytes, 62),
                                          headerSize >= 108 ? little32(bytes, 66) : 0};
    if (QString problem = masksProblem(masks, bits); !problem.isEmpty()) return problem;
  }

  header = {.headerSize = headerSize,
            .width = width,
            .rows = rows,
            .topDown = height < 0,
            .bits = bits,
            .compression = compression,
            .colours = colours,
            .tableEntries = tableEntries,
            .tableAt = tableAt,
            .entryBytes = entryBytes,
            .pixelsAt = offset};
  return {};
}

// Qt's reader fills a file that ends early with whatever memory held, and shows an index past the
// table as transparent black with a warning for every pixel: neither can be a picture.
QString plainPixelsProblem(const QByteArray& bytes, const BitmapHeader& header) {
  const qint64 stride = (header.width * header.bits + 31) / 32 * 4;
  const qint64 needed = header.pixelsAt + stride * header.rows;
  if (needed > bytes.size()) return cutShort(needed, bytes.size());
  if (header.bits > 8 || header.colours >= (qint64(1) << header.bits)) return {};
  const qint64 perByte = 8 / header.bits;
  const int mask = (1 << header.bits) - 1;
  for (qint64 row = 0; row < header.rows; ++row) {
    const qint64 rowAt = header.pixelsAt + row * stride;
    for (qint64 x = 0; x < header.width; ++x) {
      const int shift = int(8 - header.bits * (x % perByte + 1));
      const qint64 index = (quint8(bytes[rowAt + x / perByte]) >> shift) & mask;
      if (index >= header.colours) return colourIndexProblem(index, header.colours);
    }
  }
  return {};
}

QString colourIndexProblem(qint64 index, qint64 colours) {
  return QStringLiteral("ビットマップの画素が色の表にない色を指しています (%1 番、色の表は %2 色)")
      .arg(index)
      .arg(colours);
}

QByteArray bytesForQt(const QByteArray& bytes, const BitmapHeader& header) {
  if (header.tableEntries <= header.colours) return bytes;
  QByteArray trimmed = bytes;
  for (int b = 0; b < 4; ++b) trimmed[46 + b] = char(header.colours >> (8 * b));
  return trimmed;
}
