#pragma once
#include <QImage>
#include <QString>

// A frame picture as the build installs it, to compare with what an image shows.
inline QImage builtFrame(const QString& fileName) {
  return QImage(QStringLiteral(KASARINDO_BUILD_DIR "/data/") + fileName);
}
