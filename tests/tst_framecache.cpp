#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "art/FramePictures.h"
#include "headless/GameHarness.h"
#include "platform/forms/MessageBoxes.h"
#include "platform/pictures/PictureCache.h"
#include "platform/pictures/PictureFiles.h"
#include "tests/support/DataFolder.h"
#include "tests/support/PaintedPicture.h"

// The pictures kept from the frame files: a file read again with the same bytes gives the picture
// kept from it, and a file changed in any way is read as the new file it is, during a game too.
namespace {

QByteArray contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool rewrite(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QString builtPath(const QString& name) {
  return kBuiltData + QLatin1Char('/') + name;
}

// The file read and decoded, with nothing kept.
PictureRead uncached(const QString& path) {
  QByteArray bytes;
  if (QString problem = readPictureBytes(path, bytes); !problem.isEmpty()) return {{}, problem};
  return decodePictureBytes(bytes);
}

// The same picture: the same pixels, not an equal copy of them.
bool same(const QImage& a, const QImage& b) {
  return !a.isNull() && a.cacheKey() == b.cacheKey();
}

}  // namespace

class FrameCache : public QObject {
  Q_OBJECT

 private slots:
  void unchangedFileGivesTheKeptPicture_data();
  void unchangedFileGivesTheKeptPicture();
  void changedFileIsReadAnew_data();
  void changedFileIsReadAnew();
  void leastRecentlyReadGoesPastTheLimit();
  void checkKeepsNoNewPath();
  void changedFrameShowsAtTheNextTick_data();
  void changedFrameShowsAtTheNextTick();
  void frameDamagedDuringAGameEndsItAtTheNextTick();
  void unchangedFrameIsTheSamePictureTickAfterTick();
};

void FrameCache::unchangedFileGivesTheKeptPicture_data() {
  QTest::addColumn<QString>("frame");
  QTest::newRow("24-bit cockroach, painted as decoded") << "gokiw1.bmp";
  QTest::newRow("8-bit old man, converted for painting") << "empid1.bmp";
}

// The picture and its painting copy are the very ones kept, read after read; the painting copy of any
// other picture is converted as it comes.
void FrameCache::unchangedFileGivesTheKeptPicture() {
  QFETCH(QString, frame);
  PictureCache cache;
  const PictureRead first = cache.read(builtPath(frame));
  QVERIFY(first.problem.isEmpty());
  QCOMPARE(first.picture, builtFrame(frame));
  const QImage painted = cache.forPainting(first.picture);
  QCOMPARE(painted.format(), QImage::Format_RGB32);
  QCOMPARE(painted, first.picture.convertToFormat(QImage::Format_RGB32));
  for (int i = 0; i < 3; ++i) {
    const PictureRead again = cache.read(builtPath(frame));
    QVERIFY(again.problem.isEmpty());
    QVERIFY(same(again.picture, first.picture));
    QVERIFY(same(cache.forPainting(again.picture), painted));
  }
  const QImage copy = first.picture.copy();
  QVERIFY(!same(cache.forPainting(copy), painted));
  QCOMPARE(cache.forPainting(copy), painted);
}

void FrameCache::changedFileIsReadAnew_data() {
  using Change = std::function<bool(const QString&)>;
  QTest::addColumn<Change>("change");
  // The file's bytes, changed in place.
  auto edit = [](std::function<void(QByteArray&)> change) {
    return Change([change](const QString& path) {
      QByteArray bytes = contents(path);
      change(bytes);
      return rewrite(path, bytes);
    });
  };
  QTest::newRow("the same size, the last pixel's byte different")
      << edit([](QByteArray& b) { b[b.size() - 1] = char(~b[b.size() - 1]); });
  QTest::newRow("the same size, the first row's byte different")
      << edit([](QByteArray& b) { b[54] = char(~b[54]); });
  QTest::newRow("the same size, a byte of the reserved header field different")
      << edit([](QByteArray& b) { b[6] = char(~b[6]); });
  QTest::newRow("a byte more after the pixels") << edit([](QByteArray& b) { b.append('\0'); });
  QTest::newRow("the same size, damaged: 7 bits a pixel") << edit([](QByteArray& b) { b[28] = 7; });
  QTest::newRow("the same size, damaged: no width") << edit([](QByteArray& b) {
    for (int i = 18; i < 22; ++i) b[i] = 0;
  });
  QTest::newRow("cut short") << edit([](QByteArray& b) { b.chop(100); });
  QTest::newRow("empty") << edit([](QByteArray& b) { b.clear(); });
  QTest::newRow("removed") << Change([](const QString& path) { return QFile::remove(path); });
}

// Whatever the change, the read gives what a read with nothing kept makes of the new file, picture or
// problem, and never the kept picture; the file as it was before gives its picture again.
void FrameCache::changedFileIsReadAnew() {
  QFETCH(std::function<bool(const QString&)>, change);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("frame.bmp"));
  const QByteArray original = contents(builtPath(QStringLiteral("gokiw1.bmp")));
  QVERIFY(rewrite(path, original));
  PictureCache cache;
  const QImage kept = cache.read(path).picture;
  QVERIFY(!kept.isNull());

  QVERIFY(change(path));
  const PictureRead fresh = uncached(path);
  const PictureRead read = cache.read(path);
  QCOMPARE(read.problem, fresh.problem);
  QCOMPARE(read.picture, fresh.picture);
  QVERIFY(!same(read.picture, kept));
  if (fresh.problem.isEmpty()) QVERIFY(same(cache.read(path).picture, read.picture));

  QVERIFY(rewrite(path, original));
  const PictureRead restored = cache.read(path);
  QVERIFY(restored.problem.isEmpty());
  QCOMPARE(restored.picture, kept);
}

// Past the limit the path read least recently is let go; it is decoded again when next read, and
// those read since are kept.
void FrameCache::leastRecentlyReadGoesPastTheLimit() {
  const QStringList frames{"gokiw1.bmp", "gokiw2.bmp", "goki1.bmp"};
  PictureCache measure;
  for (const QString& frame : frames.first(2)) measure.read(builtPath(frame));
  // Room for two of these frames, not three.
  PictureCache cache(measure.size());
  const QImage w1 = cache.read(builtPath(frames[0])).picture;
  const QImage w2 = cache.read(builtPath(frames[1])).picture;
  QVERIFY(same(cache.read(builtPath(frames[0])).picture, w1));
  QCOMPARE(cache.size(), measure.size());

  const QImage g1 = cache.read(builtPath(frames[2])).picture;  // w2 is the oldest read
  QCOMPARE(cache.size(), measure.size());
  QVERIFY(same(cache.read(builtPath(frames[0])).picture, w1));
  QVERIFY(same(cache.read(builtPath(frames[2])).picture, g1));
  const QImage w2Again = cache.read(builtPath(frames[1])).picture;
  QCOMPARE(w2Again, w2);
  QVERIFY(!same(w2Again, w2));

  // A picture larger than the limit is never kept.
  PictureCache small(1000);
  const QImage once = small.read(builtPath(frames[0])).picture;
  QCOMPARE(small.size(), 0);
  QVERIFY(!same(small.read(builtPath(frames[0])).picture, once));
}

// A check of every frame, as at start-up, gives each its picture, keeps none that was not kept, and
// leaves the one that was in place.
void FrameCache::checkKeepsNoNewPath() {
  PictureCache cache;
  const QImage shown = cache.read(builtPath(QStringLiteral("gokiw1.bmp"))).picture;
  const qsizetype size = cache.size();
  for (const auto& [name, picture] : builtFrames()) {
    const PictureRead checked = cache.check(builtPath(name));
    QVERIFY2(checked.problem.isEmpty(), qPrintable(checked.problem));
    QCOMPARE(checked.picture, picture);
  }
  QCOMPARE(cache.size(), size);
  QVERIFY(same(cache.check(builtPath(QStringLiteral("gokiw1.bmp"))).picture, shown));
  const QImage checked = cache.check(builtPath(QStringLiteral("gokiw2.bmp"))).picture;
  QVERIFY(!same(cache.check(builtPath(QStringLiteral("gokiw2.bmp"))).picture, checked));
}

void FrameCache::changedFrameShowsAtTheNextTick_data() {
  QTest::addColumn<bool>("oldMan");
  QTest::addColumn<int>("period");
  QTest::addColumn<QString>("frame");
  QTest::addColumn<QString>("replacement");
  QTest::newRow("the cockroach walking right") << false << 100 << "gokiw1.bmp"
                                               << "gokid1.bmp";
  QTest::newRow("the old man, 8-bit") << true << 200 << "empid1.bmp"
                                      << "empid3.bmp";
}

// A frame shown once and kept, then overwritten in place by another frame of the same size: the next
// tick that shows it shows the new picture, painted as the new picture.
void FrameCache::changedFrameShowsAtTheNextTick() {
  QFETCH(bool, oldMan);
  QFETCH(int, period);
  QFETCH(QString, frame);
  QFETCH(QString, replacement);
  CopiedData dir;
  QVERIFY(dir.copied());
  GameHarness h(dir.path());
  QVERIFY(h.startFrozen());
  Image* image = oldMan ? h.f().imgおっさん : h.f().imgゴキブリ;
  QVERIFY(h.click(h.f().cmd右));
  h.advance(period);
  QCOMPARE(image->Picture(), builtFrame(frame));

  const QString path = dir.frame(frame);
  QCOMPARE(contents(builtPath(replacement)).size(), contents(path).size());
  QVERIFY(rewrite(path, contents(builtPath(replacement))));
  const int cycle = (oldMan ? framePictures::empid : framePictures::gokiw).frames;
  h.advance(period * (cycle - 1));
  QCOMPARE_NE(image->Picture(), builtFrame(replacement));
  h.advance(period);
  QCOMPARE(image->Picture(), builtFrame(replacement));
  QCOMPARE(paintedPicture(*image), builtFrame(replacement).convertToFormat(QImage::Format_RGB32));
  QCOMPARE(h.boxes.shown.size(), 1);
  QVERIFY(!h.end.ended());
}

// A frame kept from its first showing, then damaged in place with its size kept: its next tick ends
// the game as any damaged frame does, with the critical box naming the file and the reason, and
// status 1.
void FrameCache::frameDamagedDuringAGameEndsItAtTheNextTick() {
  CopiedData dir;
  QVERIFY(dir.copied());
  GameHarness h(dir.path());
  QVERIFY(h.startFrozen());
  QVERIFY(h.click(h.f().cmd右));
  h.advance(200);
  QCOMPARE(h.f().imgゴキブリ->Picture(), builtFrame(QStringLiteral("gokiw2.bmp")));

  const QString path = dir.frame(QStringLiteral("gokiw1.bmp"));
  QByteArray bytes = contents(path);
  bytes[28] = 7;  // bits a pixel
  QVERIFY(rewrite(path, bytes));
  const QString reason = uncached(path).problem;
  QVERIFY(!reason.isEmpty());
  h.advance(99);
  QVERIFY(!h.end.ended());
  h.advance(1);
  QVERIFY(h.end.ended());
  QCOMPARE(h.end.exitCode(), 1);
  QCOMPARE(h.boxes.shown.size(), 2);
  QCOMPARE(h.boxes.shown[1].style, kMsgCritical);
  QCOMPARE(h.boxes.shown[1].prompt, pictureFailure(path, reason));
  QVERIFY(!h.f().isLoaded());
}

// Flying up, the wing frames take turns: each showing of a frame whose file did not change is the
// very picture and painting copy of its first showing.
void FrameCache::unchangedFrameIsTheSamePictureTickAfterTick() {
  GameHarness h;
  QVERIFY(h.startFrozen());
  QVERIFY(h.click(h.f().opt飛ぶ));
  QVERIFY(h.click(h.f().cmd上));
  Image* roach = h.f().imgゴキブリ;
  h.advance(50);
  const QImage picture = roach->Picture();
  const QImage painted = paintedPicture(*roach);
  QCOMPARE(picture, builtFrame(QStringLiteral("gokifu2.bmp")));
  for (int i = 0; i < 4; ++i) {
    h.advance(50);
    QVERIFY(!same(roach->Picture(), picture));
    h.advance(50);
    QVERIFY(same(roach->Picture(), picture));
    QVERIFY(same(paintedPicture(*roach), painted));
  }
}

QTEST_MAIN(FrameCache)
#include "tst_framecache.moc"
