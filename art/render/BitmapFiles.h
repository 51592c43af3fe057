// Encodes pictures as Windows bitmap and icon files, byte by byte, so that the header fields are exactly
// the ones the game's loader and the tests expect (no compression, bottom-up rows, fixed colour tables).
#pragma once

#include <QByteArray>
#include <QImage>

// 24 bits per pixel, rows bottom-up, each row padded to a multiple of 4 bytes. Alpha is dropped.
QByteArray encodeBmp24(const QImage& image);

// 8 bits per pixel with a 256-entry colour table (unused entries black), rows bottom-up and padded.
QByteArray encodeBmp8(const QImage& image);

// One-image .ico with 16 colours (4 bits per pixel) and an AND mask; pixels with alpha below one half are
// transparent. Sides of 1 to 256 pixels.
QByteArray encodeIco16(const QImage& image);
