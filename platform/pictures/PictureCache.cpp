#include "platform/pictures/PictureCache.h"

#include <algorithm>

PictureCache::PictureCache(qsizetype limit) : limit_(limit) {}

PictureCache& PictureCache::program() {
  static PictureCache cache;
  return cache;
}

PictureRead PictureCache::read(const QString& path) {
  return read(path, true);
}

PictureRead PictureCache::check(const QString& path) {
  return read(path, false);
}

PictureRead PictureCache::read(const QString& path, bool keepNewPath) {
  ++reads_;
  QByteArray bytes;
  if (QString problem = readPictureBytes(path, bytes); !problem.isEmpty()) {
    forget(path);
    return {{}, problem};
  }
  if (auto found = kept_.find(path); found != kept_.end() && found->bytes == bytes) {
    found->lastRead = reads_;
    return {found->picture, {}};
  }
  PictureRead read = decodePictureBytes(bytes);
  if (!read.problem.isEmpty()) {
    forget(path);
    return read;
  }
  if (keepNewPath || kept_.contains(path))
    keep(path, {bytes, read.picture, convertForPainting(read.picture), reads_});
  return read;
}

QImage PictureCache::forPainting(const QImage& picture) const {
  // The kept picture and the one given share their pixels, and its key changes if either is written.
  if (const auto found = painted_.constFind(picture.cacheKey());
      !picture.isNull() && found != painted_.cend())
    return *found;
  return convertForPainting(picture);
}

// The window's backing store is 32-bit RGB: a picture in that format is copied, not converted, at every
// paint (an 8-bit picture took eighteen times as long). A picture with transparency keeps it. A picture
// already in its format comes back as itself, sharing its pixels.
QImage PictureCache::convertForPainting(const QImage& picture) {
  return picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                           : QImage::Format_RGB32);
}

qsizetype PictureCache::size() const {
  qsizetype total = 0;
  for (const Kept& kept : kept_) total += kept.size();
  return total;
}

qsizetype PictureCache::Kept::size() const {
  const bool ownPixels = painted.cacheKey() != picture.cacheKey();
  return bytes.size() + picture.sizeInBytes() + (ownPixels ? painted.sizeInBytes() : 0);
}

void PictureCache::keep(const QString& path, Kept kept) {
  forget(path);
  if (kept.size() > limit_) return;
  painted_.insert(kept.picture.cacheKey(), kept.painted);
  kept_.insert(path, std::move(kept));
  while (size() > limit_) {
    const auto oldest = std::min_element(
        kept_.cbegin(), kept_.cend(), [](const Kept& a, const Kept& b) { return a.lastRead < b.lastRead; });
    forget(oldest.key());
  }
}

void PictureCache::forget(const QString& path) {
  if (const auto found = kept_.constFind(path); found != kept_.cend()) {
    painted_.remove(found->picture.cacheKey());
    kept_.erase(found);
  }
}
