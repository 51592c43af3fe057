#pragma once
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <map>

// The frame pictures as the build installs them, by file name, read once.
inline const QString kBuiltData = QStringLiteral(KASARINDO_BUILD_DIR "/data");

inline const std::map<QString, QImage>& builtFrames() {
  static const std::map<QString, QImage> frames = [] {
    std::map<QString, QImage> map;
    const QDir dir(kBuiltData);
    for (const QString& name : dir.entryList({QStringLiteral("*.bmp")}, QDir::Files))
      map[name] = QImage(dir.filePath(name));
    return map;
  }();
  return frames;
}

// A frame picture as the build installs it, to compare with what an image shows.
inline QImage builtFrame(const QString& fileName) {
  return QImage(kBuiltData + QLatin1Char('/') + fileName);
}

// A copy of the installed data folder in <dir>/data, to damage or replace pictures in.
inline bool copyData(const QTemporaryDir& dir) {
  if (!dir.isValid() || !QDir().mkpath(dir.filePath(QStringLiteral("data")))) return false;
  for (const auto& [name, picture] : builtFrames())
    if (!QFile::copy(kBuiltData + QLatin1Char('/') + name, dir.filePath(QStringLiteral("data/") + name)))
      return false;
  return true;
}
