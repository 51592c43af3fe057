#include "platform/pictures/RleBitmap.h"

#include <QList>
#include <functional>

namespace {

QString noEnd() {
  return QStringLiteral("ファイルが途中で切れています (RLE の画素が終わりの印の前で切れています)");
}

QString pastRow(qint64 y) {
  return QStringLiteral("RLE の画素が下から %1 行目の右端を越えています").arg(y + 1);
}

QString pastTop() {
  return QStringLiteral("RLE の画素がビットマップの一番上の行を越えています");
}

}  // namespace

// The stream is pairs of bytes: a count and a colour (two colours taking turns in RLE4), or 0 and an
// escape: 0 ends the line, 1 ends the bitmap, 2 jumps right and up by the next two bytes, and 3 or more
// is that many pixels written out, padded to an even number of bytes. Rows run from the bottom up.
QString decodeRleBitmap(const QByteArray& bytes, const BitmapHeader& header, QImage& picture) {
  QImage decoded(int(header.width), int(header.rows), QImage::Format_Indexed8);
  if (decoded.isNull()) return QStringLiteral("画素のためのメモリーが足りません");
  decoded.fill(0);
  QList<QRgb> table;
  for (qint64 i = 0; i < header.colours; ++i) {
    const qint64 at = header.tableAt + i * header.entryBytes;
    table << qRgb(quint8(bytes[at + 2]), quint8(bytes[at + 1]), quint8(bytes[at]));
  }
  decoded.setColorTable(table);

  const bool four = header.compression == 2;
  const qint64 size = bytes.size();
  auto byte = [&](qint64 at) { return quint8(bytes[at]); };
  // Pixel i's colour from its byte: RLE4 packs two, the first in the high half.
  auto colour = [&](quint8 packed, qint64 i) {
    return four ? (i % 2 ? packed & 0x0F : packed >> 4) : packed;
  };
  // A run may reach into the row's padding, up to the next multiple of four pixels, as encoders that
  // compress the whole stored row write it (ImageMagick's RLE8); the pixels past the right edge are
  // dropped, as Qt's reader drops them. Written-out pixels stay inside the row: Qt reads the part of
  // such a run past the edge of the bottom row as commands, so no two readers agree on the rest.
  const qint64 paddedWidth = (header.width + 3) / 4 * 4;
  qint64 at = header.pixelsAt, x = 0, y = 0;  // y counts rows from the bottom
  // Writes `count` pixels at the current place, each colour checked against the table.
  auto put = [&](qint64 count, qint64 rowEnd, const std::function<int(qint64)>& colourOf) -> QString {
    if (y >= header.rows) return pastTop();
    if (x + count > rowEnd) return pastRow(y);
    uchar* line = decoded.scanLine(int(header.rows - 1 - y));
    for (qint64 i = 0; i < count; ++i) {
      const int index = colourOf(i);
      if (index >= header.colours) return colourIndexProblem(index, header.colours);
      if (x + i < header.width) line[x + i] = uchar(index);
    }
    x += count;
    return {};
  };

  for (;;) {
    if (size - at < 2) return noEnd();
    const quint8 count = byte(at), value = byte(at + 1);
    at += 2;
    QString problem;
    if (count > 0) {
      problem = put(count, paddedWidth, [&](qint64 i) { return colour(value, i); });
    } else if (value == 0) {
      if (y >= header.rows) return pastTop();
      x = 0;
      ++y;
    } else if (value == 1) {
      picture = decoded;
      return {};
    } else if (value == 2) {
      if (size - at < 2) return noEnd();
      const qint64 right = byte(at), up = byte(at + 1);
      at += 2;
      // It lands on a pixel of the picture: Qt moves a jump to the right edge or past it back onto
      // the last column, where the next run would then show.
      if (x + right >= header.width || y + up >= header.rows)
        return QStringLiteral("RLE の飛び先がビットマップの外です (右へ %1、上へ %2)").arg(right).arg(up);
      x += right;
      y += up;
    } else {
      const qint64 written = four ? (value + 1) / 2 : value;
      const qint64 padded = written + written % 2;
      if (size - at < padded) return noEnd();
      const qint64 from = at;
      problem =
          put(value, header.width, [&](qint64 i) { return colour(byte(from + (four ? i / 2 : i)), i); });
      at += padded;
    }
    if (!problem.isEmpty()) return problem;
  }
}
