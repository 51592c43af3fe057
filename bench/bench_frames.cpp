// How fast the game reads its frame pictures, paints and runs its busiest ticks. Every animation tick
// reads its file anew, so reading must keep well ahead of the fastest timers: 20 cockroach frames a
// second in flight, plus the old man and the spray. Run with `cmake --build build --target bench`.
#include <QPainter>
#include <QtTest>
#include <algorithm>

#include "art/FramePictures.h"
#include "game/FramePicturePath.h"
#include "headless/GameHarness.h"
#include "platform/pictures/BitmapHeader.h"
#include "platform/pictures/PictureCache.h"
#include "platform/pictures/PictureFiles.h"
#include "platform/view/ButtonWidget.h"
#include "platform/view/Canvas.h"
#include "platform/view/ScreenView.h"

namespace {

const QString kFlyingFrame = QStringLiteral(KASARINDO_BUILD_DIR "/data/gokifu1.bmp");

// Median and 99th percentile, in microseconds, of one call of each reader, the two taking turns.
void compareReads(const std::vector<std::pair<const char*, std::function<QImage()>>>& readers, int rounds) {
  std::vector<std::vector<double>> times(readers.size());
  QElapsedTimer clock;
  for (int round = 0; round < rounds; ++round) {
    for (size_t r = 0; r < readers.size(); ++r) {
      clock.start();
      const QImage picture = readers[r].second();
      times[r].push_back(clock.nsecsElapsed() / 1000.0);
      if (picture.isNull()) qFatal("%s read nothing", readers[r].first);
    }
  }
  for (size_t r = 0; r < readers.size(); ++r) {
    std::sort(times[r].begin(), times[r].end());
    qInfo("%-28s p50 %6.1f us   p99 %6.1f us", readers[r].first, times[r][times[r].size() / 2],
          times[r][times[r].size() * 99 / 100]);
  }
}

}  // namespace

class FrameBenchmark : public QObject {
  Q_OBJECT

 private slots:
  // One read of every frame picture the frame list names.
  void readEveryFrame() {
    GameHarness h;
    QBENCHMARK {
      for (const FramePictureSet& set : kFramePictures)
        for (int n = 1; n <= set.frames; ++n)
          h.forms.LoadPicture(FramePicturePath(h.forms, set.baseName, static_cast<std::int16_t>(n)));
    }
  }

  // One frame file through the game's reader, which reads the whole file and, its bytes unchanged, gives
  // the picture kept from the last read; the same file read, checked and decoded with nothing kept; and
  // Qt's plain QImage(path), which probes the format from the content.
  void readOneFrame() {
    compareReads(
        {{"the game's read of a frame", [] { return PictureCache::program().read(kFlyingFrame).picture; }},
         {"read, check, decode", [] { return PictureCache(0).read(kFlyingFrame).picture; }},
         {"QImage(path)", [] { return QImage(kFlyingFrame); }}},
        2000);
  }

  // What the kept pictures hold: every frame, and the frames flight shows by turns (the cockroach's
  // flying up, the old man's, the spray's facing left).
  void keptPictures() {
    GameHarness h;
    PictureCache every(1 << 30);
    for (const FramePictureSet& set : kFramePictures)
      for (int n = 1; n <= set.frames; ++n)
        every.read(FramePicturePath(h.forms, set.baseName, static_cast<std::int16_t>(n)));
    PictureCache flight(1 << 30);
    int flightFrames = 0;
    for (const FramePictureSet& set : {framePictures::gokifu, framePictures::empid, framePictures::kinl})
      for (int n = 1; n <= set.frames; ++n, ++flightFrames)
        flight.read(FramePicturePath(h.forms, set.baseName, static_cast<std::int16_t>(n)));
    qInfo("every frame: %lld bytes (%.2f MiB); flight's %d: %lld bytes (%.2f MiB); the limit %.2f MiB",
          qint64(every.size()), every.size() / 1048576.0, flightFrames, qint64(flight.size()),
          flight.size() / 1048576.0, PictureCache::kLimit / 1048576.0);
  }

  // One tick's work for a frame of each size: read, check and decode the file, convert the picture for
  // painting, paint it on a surface of the game window's size. The largest frames the reader takes are
  // 1024 x 256 and 512 x 512 pixels (kMaxPicturePixels); the larger ones go through QImage(path),
  // since the game refuses them, to show what the bound keeps out.
  void frameAtTheBound_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("85 x 77, a frame of the game") << QSize(85, 77);
    QTest::newRow("256 x 256") << QSize(256, 256);
    QTest::newRow("512 x 512, the bound") << QSize(512, 512);
    QTest::newRow("1024 x 256, the bound") << QSize(1024, 256);
    QTest::newRow("1024 x 1024") << QSize(1024, 1024);
    QTest::newRow("2048 x 2048") << QSize(2048, 2048);
    QTest::newRow("4000 x 4000") << QSize(4000, 4000);
  }
  void frameAtTheBound() {
    QFETCH(QSize, size);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("frame.bmp"));
    QImage frame(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
      for (int x = 0; x < size.width(); ++x) frame.setPixel(x, y, qRgb(x * 7, y * 13, x ^ y));
    QVERIFY(frame.save(path, "BMP"));
    const bool inBound = qint64(size.width()) * size.height() <= kMaxPicturePixels;
    QImage surface(789, 636, QImage::Format_RGB32);
    QPainter painter(&surface);
    compareReads({{inBound ? "read, convert and paint" : "QImage(path), convert, paint",
                   [&] {
                     const QImage picture = (inBound ? readPictureFile(path).picture : QImage(path))
                                                .convertToFormat(QImage::Format_RGB32);
                     painter.drawImage(QPoint(0, 0), picture);
                     return picture;
                   }}},
                 inBound ? 400 : 20);
  }

  // What a picture costs to paint in each format, onto a 32-bit RGB surface like the window's.
  void drawOldMan_data() {
    QTest::addColumn<QImage::Format>("format");
    QTest::newRow("Indexed8, as loaded") << QImage::Format_Indexed8;
    QTest::newRow("RGB32") << QImage::Format_RGB32;
    QTest::newRow("ARGB32_Premultiplied") << QImage::Format_ARGB32_Premultiplied;
  }
  void drawOldMan() {
    QFETCH(QImage::Format, format);
    const QImage picture =
        QImage(QStringLiteral(KASARINDO_BUILD_DIR "/data/empid1.bmp")).convertToFormat(format);
    QImage surface(789, 636, QImage::Format_RGB32);
    QPainter painter(&surface);
    QBENCHMARK {
      painter.drawImage(QPoint(8, 464), picture);
    }
  }

  // One paint of the canvas: the whole window's floor, as every change cost before, and the patch a
  // flight tick repaints (the cockroach's rectangle, moved 130 twips).
  void paintCanvas_data() {
    QTest::addColumn<bool>("whole");
    QTest::newRow("whole canvas") << true;
    QTest::newRow("one flight tick") << false;
  }
  void paintCanvas() {
    QFETCH(bool, whole);
    GameHarness h;
    h.start();
    Canvas* canvas = ScreenView::of(h.f())->canvas();
    const QRect roach = Canvas::box(*h.f().imgゴキブリ);
    const QRegion region = whole ? QRegion(canvas->rect()) : QRegion(roach) + roach.translated(0, -9);
    QImage surface(canvas->size(), QImage::Format_RGB32);
    QBENCHMARK {
      canvas->render(&surface, QPoint(), region, QWidget::DrawWindowBackground);
    }
  }

  // One paint of a pad button, its face already drawn.
  void paintButton() {
    GameHarness h;
    h.start();
    ButtonWidget* button = ScreenView::of(h.f())->buttonFor(h.f().cmd上);
    QImage surface(button->size(), QImage::Format_RGB32);
    button->render(&surface);
    QBENCHMARK {
      button->render(&surface);
    }
  }

  // What the game does before its greeting shows, offscreen: every frame file checked, the game
  // screen's 170 controls made and its window built (and, here, all of it taken down again).
  void startToGreeting() {
    QBENCHMARK {
      GameHarness h;
      h.start();
    }
  }

  // Virtual seconds of flight the game runs through per second of wall time, offscreen.
  void headlessSpeed() {
    GameHarness h;
    h.start();
    QVERIFY(h.click(h.f().IDMstop));
    QVERIFY(h.click(h.f().opt飛ぶ));
    QElapsedTimer clock;
    clock.start();
    const int seconds = 120;
    for (int s = 0; s < seconds; ++s) {
      QVERIFY(h.click(s % 2 ? h.f().cmd上 : h.f().cmd下));
      h.advance(1000);
    }
    qInfo("%d virtual seconds of flight in %.1f ms: %.0f times real time", seconds,
          clock.nsecsElapsed() / 1e6, seconds * 1e9 / clock.nsecsElapsed());
  }

  // One second of flight, up and down the left of the field: 50 movement ticks, 20 wing frames and 5
  // old-man frames. The spray is frozen so that the game goes on however long the benchmark runs.
  void oneSecondOfFlight() {
    GameHarness h;
    h.start();
    QVERIFY(h.click(h.f().IDMstop));
    QVERIFY(h.click(h.f().opt飛ぶ));
    QBENCHMARK {
      QVERIFY(h.click(h.f().cmd下));
      h.advance(500);
      QVERIFY(h.click(h.f().cmd上));
      h.advance(500);
    }
  }
};

QTEST_MAIN(FrameBenchmark)
#include "bench_frames.moc"
