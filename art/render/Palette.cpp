/*
 * Counts how often each opaque colour occurs, puts the pinned colours at the front of the table,
 * then fills the remaining slots either with the other colours exactly or, when they do not fit,
 * with the averages of a median cut weighted by those counts. Box holds a run of distinct colours
 * with their counts; medianCut keeps splitting the box with the largest spread times weight. Each
 * pixel is then mapped to the nearest table entry, with a cache per distinct colour so each colour
 * is searched only once.
 */
#include "render/Palette.h"

#include <QHash>
#include <algorithm>
#include <array>

namespace {

struct Swatch {
  QRgb colour;
  qint64 count;
};

int channel(QRgb colour, int c) {
  return c == 0 ? qRed(colour) : c == 1 ? qGreen(colour) : qBlue(colour);
}

// A box of the median cut: a run of swatches.
struct Box {
  QList<Swatch> swatches;

  // Range starts at -1, so the first channel is taken even when every channel spreads 0. Ties keep
  // the earlier channel (red, then green, then blue).
  int widestChannel(int* range) const {
    int best = 0;
    *range = -1;
    for (int c = 0; c < 3; ++c) {
      int low = 255, high = 0;
      for (const Swatch& s : swatches) {
        low = std::min(low, channel(s.colour, c));
        high = std::max(high, channel(s.colour, c));
      }
      if (high - low > *range) {
        *range = high - low;
        best = c;
      }
    }
    return best;
  }

  qint64 weight() const {
    qint64 total = 0;
    for (const Swatch& s : swatches) total += s.count;
    return total;
  }

  QRgb average() const {
    std::array<qint64, 3> sum{};
    const qint64 total = weight();
    for (const Swatch& s : swatches) {
      for (int c = 0; c < 3; ++c) sum[c] += channel(s.colour, c) * s.count;
    }
    // Adding half the total rounds to the nearest integer rather than down.
    auto mean = [&](int c) { return int((sum[c] + total / 2) / total); };
    return qRgb(mean(0), mean(1), mean(2));
  }
};

QList<QRgb> medianCut(QList<Swatch> swatches, int boxes) {
  QList<Box> result{Box{std::move(swatches)}};
  // Boxes whose colours are all different always score above 0 once they hold two or more colours,
  // so the loop ends early only when every box holds a single colour, and then fewer colours than
  // asked come back.
  while (result.size() < boxes) {
    // Split the box whose widest channel spread, weighted by its pixel count, is largest.
    qsizetype chosen = -1;
    double bestScore = 0;
    for (qsizetype i = 0; i < result.size(); ++i) {
      if (result[i].swatches.size() < 2) continue;
      int range = 0;
      result[i].widestChannel(&range);
      const double score = double(range) * double(result[i].weight());
      if (score > bestScore) {
        bestScore = score;
        chosen = i;
      }
    }
    if (chosen < 0) break;
    Box& box = result[chosen];
    int range = 0;
    const int c = box.widestChannel(&range);
    std::sort(box.swatches.begin(), box.swatches.end(),
              [c](const Swatch& a, const Swatch& b) { return channel(a.colour, c) < channel(b.colour, c); });
    // Cut where half of the pixels lie on each side, keeping at least one swatch in each half.
    const qint64 half = box.weight() / 2;
    qint64 running = 0;
    // Example: sorted counts 5, 1, 1, 1 give weight 8 and half 4; the first swatch already reaches
    // 4, so the cut is 1 and the halves are {5} and {1, 1, 1}. The loop stops one short of the
    // end, so the upper half is never empty.
    qsizetype cut = 1;
    for (qsizetype i = 0; i + 1 < box.swatches.size(); ++i) {
      running += box.swatches[i].count;
      cut = i + 1;
      if (running >= half) break;
    }
    // The upper half must be copied out before the resize below drops it from the box.
    Box upper{box.swatches.mid(cut)};
    box.swatches.resize(cut);
    result.append(std::move(upper));
  }
  QList<QRgb> colours;
  for (const Box& box : result) colours.append(box.average());
  return colours;
}

int distance(QRgb a, QRgb b) {
  const int dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
  // With each channel difference at most 255 in size, the largest value is 9 times 65025, well
  // inside int.
  return 3 * dr * dr + 4 * dg * dg + 2 * db * db;  // rough weights for the eye's sensitivity
}

}  // namespace

IndexedPicture quantise(const QImage& image, int size, const QList<QRgb>& pinned) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  QHash<QRgb, qint64> counts;
  for (int y = 0; y < rgb.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    // Forcing the alpha byte to opaque makes colours that differ only in alpha count as one and
    // lets them match the opaque pinned entries.
    for (int x = 0; x < rgb.width(); ++x) ++counts[line[x] | 0xff000000u];
  }

  IndexedPicture result;
  for (QRgb colour : pinned) {
    // Duplicate pinned colours take one slot, and pinned colours beyond `size` are dropped.
    if (result.colours.size() < size && !result.colours.contains(colour | 0xff000000u))
      result.colours.append(colour | 0xff000000u);
  }
  QList<Swatch> rest;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    // Colours already pinned stay out of the cut, so they are not spent twice.
    if (!result.colours.contains(it.key())) rest.append({it.key(), it.value()});
  }
  // Hash order is not stable from run to run; sort so that the same drawing gives the same file.
  std::sort(rest.begin(), rest.end(), [](const Swatch& a, const Swatch& b) { return a.colour < b.colour; });
  const qsizetype free = size - result.colours.size();
  if (rest.size() <= free) {
    for (const Swatch& s : rest) result.colours.append(s.colour);
  } else if (free > 0) {
    result.colours.append(medianCut(rest, int(free)));
  }

  QHash<QRgb, unsigned char> nearest;
  result.pixels.reserve(qsizetype(rgb.width()) * rgb.height());
  for (int y = 0; y < rgb.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x) {
      const QRgb colour = line[x] | 0xff000000u;
      auto found = nearest.constFind(colour);
      if (found == nearest.cend()) {
        qsizetype best = 0;
        for (qsizetype i = 1; i < result.colours.size(); ++i) {
          // Strict less-than keeps the lowest index on a tie, so a colour equal to a pinned entry
          // maps to that pinned entry.
          if (distance(colour, result.colours[i]) < distance(colour, result.colours[best])) best = i;
        }
        found = nearest.insert(colour, static_cast<unsigned char>(best));
      }
      result.pixels.append(*found);
    }
  }
  return result;
}
