#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>

#include "platform/pictures/BitmapHeader.h"

// Decodes an RLE8 or RLE4 bitmap from the bytes whose header was read, walking the whole stream: a run
// past the row's padding, written-out pixels past its end, a jump off the picture, a colour past the
// table or a stream without its end marker is refused with the reason, in Japanese. Every pixel of the
// picture is set: those the stream skips (an early end of line or of the bitmap, a jump) have colour 0.
// Empty on success.
QString decodeRleBitmap(const QByteArray& bytes, const BitmapHeader& header, QImage& picture);
