// Whether the program grows or slows over many games in one process: lose, もう一回, answer the greeting,
// again. It reports the resident set before and after, and the median time of a restart over the first
// and over the last tenth of the games: wall time, and the process's processor time, which other work on
// a busy machine leaves alone.
// Every window and message box is real, so run it in an X server, where each window gets its icon:
//   cmake --build build --target bench_restarts && xvfb-run -a build/tools/bench_restarts 1000
// The game runs on a manual clock; the greeting box is answered OK as soon as it opens.
#include <time.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "game/SprayIntervals.h"
#include "game/WindowIcon.h"
#include "headless/ManualClock.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MessageBoxes.h"
#include "platform/view/Fonts.h"
#include "platform/view/QtMessageBoxes.h"
#include "platform/view/ScreenView.h"
#include "screens/Kasarindo.h"

namespace {

// The resident set size in kB, from /proc/self/status.
long residentKb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  return -1;
}

qint64 processorNs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The median of the times in [first, last), in milliseconds.
double medianMs(std::vector<qint64>::const_iterator first, std::vector<qint64>::const_iterator last) {
  std::vector<qint64> times(first, last);
  std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
  return double(times[times.size() / 2]) / 1e6;
}

void answerTheNextBox() {
  QTimer::singleShot(0, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
      box->button(QMessageBox::Ok)->click();
  });
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setStyle(QStringLiteral("Fusion"));
  substituteLayoutFonts();
  QApplication::setWindowIcon(sharedIcon(kWindowIcon));
  const int games = argc > 1 ? std::atoi(argv[1]) : 1000;
  if (games < 10) {
    std::fprintf(stderr, "bench_restarts: give at least 10 games\n");
    return 1;
  }

  ManualClock clock;
  QtMessageBoxes boxes(QStringLiteral("カサリンド"), sharedIcon(kWindowIcon));
  Forms forms(clock, boxes, ScreenView::make, QStringLiteral(KASARINDO_BUILD_DIR),
              QStringLiteral("カサリンド"));
  Kasarindo game(forms);
  auto settle = [] {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };
  auto loseAndPlayAgain = [&] {
    Form1& f = game.form1;
    f.imgゴキブリ->setLeft(f.img殺虫剤->Left() + 300);
    f.imgゴキブリ->setTop(f.img殺虫剤->Top() + 300);
    clock.advance(kSprayInterval);
    if (!game.frm死.Visible()) {
      std::fprintf(stderr, "bench_restarts: the game was not lost\n");
      std::exit(1);
    }
    settle();
    answerTheNextBox();
    forms.dispatch([&] { game.frm死.cmdもう一回->click(); });
    settle();
  };

  answerTheNextBox();
  game.start();
  settle();
  // The first games fill the caches that every program has: fonts, styles, the first windows.
  for (int i = 0; i < 50; ++i) loseAndPlayAgain();
  const long before = residentKb();
  std::vector<qint64> wallNs, processorNsUsed;
  wallNs.reserve(games);
  processorNsUsed.reserve(games);
  QElapsedTimer watch;
  for (int i = 0; i < games; ++i) {
    watch.start();
    const qint64 processorBefore = processorNs();
    loseAndPlayAgain();
    processorNsUsed.push_back(processorNs() - processorBefore);
    wallNs.push_back(watch.nsecsElapsed());
  }
  const long after = residentKb();
  std::printf("%d games lost and restarted: VmRSS %ld kB -> %ld kB, %+ld kB (%.2f kB a game)\n", games,
              before, after, after - before, double(after - before) / games);
  const int tenth = games / 10;
  auto report = [tenth](const char* what, const std::vector<qint64>& ns) {
    std::printf("a restart takes %.2f ms of %s over the first %d games, %.2f ms over the last %d (medians)\n",
                medianMs(ns.cbegin(), ns.cbegin() + tenth), what, tenth,
                medianMs(ns.cend() - tenth, ns.cend()), tenth);
  };
  report("wall time", wallNs);
  report("processor time", processorNsUsed);
  return 0;
}
