#pragma once
#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>

#include "platform/pictures/PictureFiles.h"

// The picture files last read, each path kept with the bytes read from it and the picture made from
// them, so that a file read again with the same bytes is neither checked nor decoded again: the same
// picture (the same shared image, whose cacheKey stays) comes back. Every read still reads the whole
// file, so a file that differs in any byte goes through every check and is decoded anew, and a damaged
// one fails as it always did. What is kept stays under a limit: past it, the paths read least recently
// are let go, and decoded again at their next read. Used from the GUI thread only.
class PictureCache {
 public:
  // Enough for the frames the game shows by turns at any one time: the cockroach's two, the old man's
  // four and the spray's two, 0.74 MiB.
  static constexpr qsizetype kLimit = 1024 * 1024;

  explicit PictureCache(qsizetype limit = kLimit);

  // The program's cache, which the picture files are read through.
  static PictureCache& program();

  // Reads the file; bytes equal to those of the path's last read give the picture kept from them, and
  // a picture decoded anew is kept.
  PictureRead read(const QString& path);
  // The same, except that a path not kept already is not kept now: for a check of every frame, which
  // would otherwise push the frames in use out, and then each other, as it went through them all.
  PictureRead check(const QString& path);

  // The picture in the format the screen paints fastest: for a picture this cache gave out, the copy
  // made when it was decoded; any other is converted now.
  QImage forPainting(const QImage& picture) const;

  // The memory held: bytes, pictures, and their painting copies where they have their own pixels.
  qsizetype size() const;

 private:
  struct Kept {
    QByteArray bytes;
    QImage picture;
    QImage painted;
    quint64 lastRead = 0;

    qsizetype size() const;
  };

  static QImage convertForPainting(const QImage& picture);
  PictureRead read(const QString& path, bool keepNewPath);
  void keep(const QString& path, Kept kept);
  void forget(const QString& path);

  qsizetype limit_;
  QHash<QString, Kept> kept_;
  // The painting copies of the kept pictures again, by the picture's cacheKey: an image's every new
  // picture is looked up, layout pictures too.
  QHash<qint64, QImage> painted_;
  quint64 reads_ = 0;
};
