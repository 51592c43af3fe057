#pragma once
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <map>

#include "art/FramePictures.h"

// The build's data folder, where the game beside it finds its frames.
inline const QString kBuiltData = QStringLiteral(KASARINDO_BUILD_DIR "/data");

// The file of frame n of a line of the frame list: "empid1.bmp".
inline QString frameFile(const FramePictureSet& set, int n) {
  return QStringLiteral("%1%2.bmp").arg(QString::fromUtf8(set.baseName)).arg(n);
}

// Every file the frame list names, in its order.
inline QStringList listedFrameFiles() {
  QStringList files;
  for (const FramePictureSet& set : kFramePictures)
    for (int n = 1; n <= set.frames; ++n) files << frameFile(set, n);
  return files;
}

// The frame pictures the list names as the build installs them, by file name, read once.
inline const std::map<QString, QImage>& builtFrames() {
  static const std::map<QString, QImage> frames = [] {
    std::map<QString, QImage> map;
    for (const QString& name : listedFrameFiles()) map[name] = QImage(kBuiltData + QLatin1Char('/') + name);
    return map;
  }();
  return frames;
}

// A frame picture as the build installs it, to compare with what an image shows.
inline QImage builtFrame(const QString& fileName) {
  return QImage(kBuiltData + QLatin1Char('/') + fileName);
}

// A copy of the listed frames in <appPath>/data, the folder made if needed, to damage or replace
// pictures in; everyone may enter the copy. Written plainly: QFile::copy syncs every file to
// the disk, which takes seconds for a table of copies.
inline bool copyDataInto(const QString& appPath) {
  if (!QDir().mkpath(appPath + QStringLiteral("/data"))) return false;
  for (const QString& name : listedFrameFiles()) {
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

// A game folder of its own, in a temporary folder, with a copy of the listed frames in its data folder:
// a test damages or replaces frames there, never in the build. The program is given path() as App.Path.
class CopiedData {
 public:
  CopiedData() : copied_(dir_.isValid() && copyDataInto(dir_.path())) {}

  // Whether the copy was made; a test checks it first.
  bool copied() const { return copied_; }
  // The game folder.
  QString path() const { return dir_.path(); }
  // The data folder, and a file in it: frame("gokiw1.bmp").
  QString data() const { return dir_.filePath(QStringLiteral("data")); }
  QString frame(const QString& fileName) const { return data() + QLatin1Char('/') + fileName; }

 private:
  QTemporaryDir dir_;
  bool copied_;
};
