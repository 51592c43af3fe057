// Yardstick for the CPU of flight: a bare window that reads a fresh frame picture from disk and
// repaints it 50 times a second, as the game's 20 ms movement timer would at the least.
//   bare_repaint <frame.bmp> <seconds> [tick log]
// Ends after <seconds>; the tick log gets the time of every tick in microseconds, one a line.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QTextStream>
#include <QTimer>
#include <QWidget>
#include <vector>

class Repainter : public QWidget {
 public:
  explicit Repainter(QString path) : path_(std::move(path)) {
    setFixedSize(789, 636);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

  void tick() {
    picture_ = QImage(path_);
    update(QRect(QPoint(104, 304), picture_.size()));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 128, 0));
    painter.drawImage(QPoint(104, 304), picture_);
  }

 private:
  QString path_;
  QImage picture_;
};

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc < 3) return 2;
  Repainter window(QString::fromLocal8Bit(argv[1]));
  window.setWindowTitle(QStringLiteral("bare repaint"));
  window.show();

  QElapsedTimer clock;
  clock.start();
  std::vector<qint64> ticks;
  ticks.reserve(100000);
  QTimer timer;
  timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    ticks.push_back(clock.nsecsElapsed() / 1000);
    window.tick();
  });
  timer.start(20);
  QTimer::singleShot(static_cast<int>(QByteArray(argv[2]).toDouble() * 1000), &app, &QApplication::quit);
  const int status = app.exec();
  if (argc > 3) {
    QFile log(QString::fromLocal8Bit(argv[3]));
    if (!log.open(QIODevice::WriteOnly | QIODevice::Text)) return 1;
    QTextStream out(&log);
    for (qint64 t : ticks) out << t << '\n';
  }
  return status;
}
