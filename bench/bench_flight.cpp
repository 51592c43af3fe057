// The game exactly as main.cpp starts it (runProgram), with one probe: the time at which every tick of a
// 20 ms timer (the movement timer in flight) is delivered. The probe lives here, not in the game, so the
// game itself pays nothing for it.
//   bench_flight <seconds> <tick log> [Qt's options]
// Ends <seconds> after the first 20 ms tick; the log gets each tick's time in microseconds.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <QTimer>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/time/ScheduledTimer.h"
#include "start/ProgramStart.h"

int main(int argc, char* argv[]) {
  if (argc < 3) return 2;
  const double seconds = QByteArray(argv[1]).toDouble();
  const QString logPath = QString::fromLocal8Bit(argv[2]);
  // The program gets the command line without the probe's own arguments.
  std::vector<char*> arguments{argv[0]};
  arguments.insert(arguments.end(), argv + 3, argv + argc);
  int count = static_cast<int>(arguments.size());
  arguments.push_back(nullptr);

  QElapsedTimer since;
  since.start();
  std::vector<qint64> ticks;
  ticks.reserve(100000);
  ProgramProbe probe;
  // The driver is built into build/tools/; the frames are in build/data/.
  probe.folder = QStringLiteral(KASARINDO_BUILD_DIR);
  probe.onForms = [&](Forms& forms) {
    forms.scheduler().deliver = [&, deliver = forms.scheduler().deliver](ScheduledTimer* timer) {
      if (timer->period() == 20) {
        if (ticks.empty()) QTimer::singleShot(static_cast<int>(seconds * 1000), qApp, &QApplication::quit);
        ticks.push_back(since.nsecsElapsed() / 1000);
      }
      deliver(timer);
    };
  };
  const int status = runProgram(count, arguments.data(), probe);
  QFile log(logPath);
  if (!log.open(QIODevice::WriteOnly | QIODevice::Text)) return 1;
  QTextStream out(&log);
  for (qint64 t : ticks) out << t << '\n';
  return status;
}
