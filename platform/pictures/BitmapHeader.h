#pragma once
#include <QByteArray>
#include <QString>

// Where a bitmap file keeps its colours and pixels, from its headers.
struct BitmapHeader {
  qint64 headerSize = 0;    // 12 for the core header, 40 and up for the others
  qint64 width = 0;         // pixels
  qint64 rows = 0;          // the height, without the sign that gives the row order
  bool topDown = false;     // a negative height: the top row comes first
  qint64 bits = 0;          // a pixel's bits
  quint32 compression = 0;  // 0 none, 1 RLE8, 2 RLE4, 3 bit fields
  qint64 colours = 0;       // colours a pixel can name: the table's entries, at most 2^bits
  qint64 tableEntries = 0;  // entries the file's table holds; extra ones past 2^bits go unused
  qint64 tableAt = 0;       // the colour table's first byte
  qint64 entryBytes = 0;    // 3 a colour after the core header, 4 after the others
  qint64 pixelsAt = 0;      // the pixels' first byte

  bool rle() const { return compression == 1 || compression == 2; }
};

// The largest frame picture: a frame at this bound still reads and decodes in a small part of the
// fastest timer's 20 ms (bench_frames, frameAtTheBound).
constexpr qint64 kMaxPictureSide = 1024;
constexpr qint64 kMaxPicturePixels = 512 * 512;
static_assert(kMaxPicturePixels <= kMaxPictureSide * kMaxPictureSide, "a side bound that no picture reaches");

// What comes before the pixels at most: the file header, the largest info header and a full table of
// 256 colours (bit masks are smaller).
constexpr qint64 kMaxHeadersBytes = 14 + 124 + 256 * 4;
// The largest file read at all. Its pixels at 32 bits a pixel have no padding, and no depth stores
// more, so the largest picture fits with its headers.
constexpr qint64 kMaxFileBytes = 2 * 1024 * 1024;
static_assert(kMaxFileBytes >= kMaxHeadersBytes + kMaxPicturePixels * 4,
              "the file bound must hold the largest picture at 32 bits a pixel");

// Reads the headers of a bitmap file as hostile input: every field within its bounds before any sum
// or product, and the colour table and the first pixel byte inside the file. Empty when the picture's
// pixels can be looked at, otherwise why not, in Japanese.
QString readBitmapHeader(const QByteArray& bytes, BitmapHeader& header);

// For an uncompressed picture: every row is in the file, and every pixel's colour is in the table.
QString plainPixelsProblem(const QByteArray& bytes, const BitmapHeader& header);

// The reason given for a pixel whose colour index lies past the colour table.
QString colourIndexProblem(qint64 index, qint64 colours);

// The bytes as Qt's reader takes them without a warning: a table with more entries than the depth can
// name (3 to 256 colours at 1 bit) has its count written down to 2^bits, and the extra entries go
// unused. Qt would print a warning for every extra entry on every read. The same bytes otherwise.
QByteArray bytesForQt(const QByteArray& bytes, const BitmapHeader& header);
