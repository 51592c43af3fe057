// The game exactly as main.cpp starts it, with one probe: the time at which every tick of a 20 ms
// timer (the movement timer in flight) is delivered. The probe lives here, not in the game, so the
// game itself pays nothing for it.
//   bench_flight <seconds> <tick log>
// Ends <seconds> after the first 20 ms tick; the log gets each tick's time in microseconds.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QIcon>
#include <QTextStream>
#include <QTimer>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/forms/MessageBoxes.h"
#include "platform/time/Clock.h"
#include "platform/time/ScheduledTimer.h"
#include "platform/time/SteadyClock.h"
#include "platform/view/Fonts.h"
#include "platform/view/QtMessageBoxes.h"
#include "platform/view/ScreenView.h"
#include "screens/Kasarindo.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc < 3) return 2;
  QApplication::setApplicationName(QStringLiteral("kasarindo"));
  QApplication::setStyle(QStringLiteral("Fusion"));
  substituteLayoutFonts();
  const QIcon icon(QStringLiteral(":/pictures/icon.png"));
  QApplication::setWindowIcon(icon);

  SteadyClock clock;
  QtMessageBoxes boxes(QStringLiteral("カサリンド"), icon);
  // The driver is built into build/tools/; the frames are in build/data/.
  Forms forms(clock, boxes, ScreenView::make,
              QDir::cleanPath(QApplication::applicationDirPath() + QStringLiteral("/..")),
              QStringLiteral("カサリンド"));
  forms.onEnd = [](int status) { QApplication::exit(status); };
  app.setQuitOnLastWindowClosed(false);

  QElapsedTimer since;
  since.start();
  std::vector<qint64> ticks;
  ticks.reserve(100000);
  const double seconds = QByteArray(argv[1]).toDouble();
  auto deliver = forms.scheduler().deliver;
  forms.scheduler().deliver = [&](ScheduledTimer* timer) {
    if (timer->period() == 20) {
      if (ticks.empty()) QTimer::singleShot(static_cast<int>(seconds * 1000), &app, &QApplication::quit);
      ticks.push_back(since.nsecsElapsed() / 1000);
    }
    deliver(timer);
  };

  Kasarindo game(forms);
  QTimer::singleShot(0, [&game] { game.start(); });
  const int status = app.exec();
  QFile log(QString::fromLocal8Bit(argv[2]));
  if (!log.open(QIODevice::WriteOnly | QIODevice::Text)) return 1;
  QTextStream out(&log);
  for (qint64 t : ticks) out << t << '\n';
  return status;
}
