// Reduces a picture to a small colour table for the 8-bit and 4-bit files.
#pragma once

#include <QImage>
#include <QList>
#include <QRgb>

struct IndexedPicture {
  QList<QRgb> colours;          // the colour table, at most the size asked for
  QList<unsigned char> pixels;  // one index per pixel, rows top to bottom
};

// Builds a colour table of at most `size` entries for the opaque colours of `image` and maps every pixel to
// its nearest entry. `pinned` colours are kept exactly (the floor green must survive as RGB(0,128,0));
// if the picture has no more distinct colours than fit, all are kept exactly; otherwise the rest of the
// table comes from a median cut weighted by pixel count. Alpha is ignored.
IndexedPicture quantise(const QImage& image, int size, const QList<QRgb>& pinned);
