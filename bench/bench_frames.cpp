// How fast the game reads its frame pictures and runs its busiest ticks. Every animation tick reads its
// file anew, so reading must keep well ahead of the fastest timers: 20 cockroach frames a second in
// flight, plus the old man and the spray. Run with `cmake --build build --target bench`.
#include <QtTest>

#include "game/FramePictures.h"
#include "platform/FramePicturePath.h"
#include "tests/support/GameHarness.h"

class FrameBenchmark : public QObject {
  Q_OBJECT

 private slots:
  // One read of every frame picture in the data folder (34 files).
  void readEveryFrame() {
    GameHarness h;
    QBENCHMARK {
      for (const FramePictureSet& set : kFramePictures)
        for (int n = 1; n <= set.frames; ++n)
          h.forms.LoadPicture(FramePicturePath(h.forms, set.baseName, static_cast<std::int16_t>(n)));
    }
  }

  // One second of flight, up and down the left of the field: 50 movement ticks, 20 wing frames and 5
  // old-man frames. The spray is frozen so that the game goes on however long the benchmark runs.
  void oneSecondOfFlight() {
    GameHarness h;
    h.start();
    h.click(h.f().IDMstop);
    h.click(h.f().opt飛ぶ);
    QBENCHMARK {
      h.click(h.f().cmd下);
      h.advance(500);
      h.click(h.f().cmd上);
      h.advance(500);
    }
  }
};

QTEST_MAIN(FrameBenchmark)
#include "bench_frames.moc"
