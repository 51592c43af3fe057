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

// A copy of the installed data folder in <appPath>/data, the folder made if needed, to damage or
// replace pictures in; everyone may enter the copy. Written plainly: QFile::copy syncs every file to
// the disk, which takes seconds for a table of copies.
inline bool copyDataInto(const QString& appPath) {
  if (!QDir().mkpath(appPath + QStringLiteral("/data"))) return false;
  for (const QString& name : QDir(kBuiltData).entryList({QStringLiteral("*.bmp")}, QDir::Files)) {
    QFile from(kBuiltData + QLatin1Char('/') + name);
    QFile to(appPath + QStringLiteral("/data/") + name);
    if (!from.open(QIODevice::ReadOnly) || !to.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = from.readAll();
    if (to.write(bytes) != bytes.size()) return false;
  }
  const auto everyoneEnters = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                              QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                              QFileDevice::ExeOther;
  return QFile::setPermissions(appPath, everyoneEnters);
}

// The same in <dir>/data.
inline bool copyData(const QTemporaryDir& dir) {
  return dir.isValid() && copyDataInto(dir.path());
}
