#pragma once
#include <QImage>
#include <QString>

// Reads a bitmap file anew on every call; no cache, since the game relies on fresh reads.
// Throws FormsError naming the file and the reason when it cannot.
QImage loadPictureFile(const QString& path);

// A picture of a screen's layout, embedded in the executable and loaded once.
QImage layoutPicture(const QString& name);
