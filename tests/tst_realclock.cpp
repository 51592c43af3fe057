// The program's own clock and message boxes, as main() sets them up: real time, a real Qt timer, real
// modal boxes offscreen. Real time passes here, tens of milliseconds at a time; every wait is for
// something to happen, with a bound far above what a loaded machine needs, never a fixed sleep.
#include <QAbstractButton>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QtTest>
#include <algorithm>
#include <functional>

#include "game/WindowIcon.h"
#include "headless/ProgramEnd.h"
#include "headless/ScriptedMessageBoxes.h"
#include "platform/forms/FormsError.h"
#include "platform/time/SteadyClock.h"
#include "platform/view/ButtonWidget.h"
#include "platform/view/QtMessageBoxes.h"
#include "platform/view/ScreenView.h"
#include "screens/Kasarindo.h"
#include "tests/support/TestScreen.h"
#include "tests/support/TickLog.h"

namespace {

// Holds the thread for the given real time without letting Qt run: a handler that takes long, or
// the whole process stopped for a while.
void busy(int ms) {
  QElapsedTimer held;
  held.start();
  while (held.elapsed() < ms) {
  }
}

// The times, in clock milliseconds, at which a callback ran.
struct Times {
  QList<std::int64_t> at;
  std::function<void()> logger(const Clock& clock) {
    return [this, &clock] { at << clock.nowMs(); };
  }
  qsizetype from(std::int64_t ms) const {
    return std::count_if(at.begin(), at.end(), [ms](std::int64_t t) { return t >= ms; });
  }
  qsizetype within(std::int64_t from, std::int64_t to) const {
    return std::count_if(at.begin(), at.end(), [=](std::int64_t t) { return t >= from && t < to; });
  }
};

// A mouse click the way the window system delivers one: to the window, where Qt decides which widget
// gets it, and drops it if a modal box blocks that window.
void clickThroughWindow(QWidget* widget) {
  QWidget* window = widget->window();
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    widget->mapTo(window, widget->rect().center()));
}

// Clicks the named button of the screen through the window system, if the screen is shown.
void clickOn(Screen& screen, const char* name) {
  if (!screen.Visible()) return;
  for (Control* control : screen.controls())
    if (control->name() == QString::fromUtf8(name))
      clickThroughWindow(ScreenView::of(screen)->buttonFor(control));
}

// Runs the given step on the box that is open, as long as one is, every millisecond.
class BoxWatch {
 public:
  explicit BoxWatch(std::function<void(QMessageBox*)> step) : step_(std::move(step)) {
    poll_.setInterval(1);
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible()) return step_(box);
    });
    poll_.start();
  }
  std::function<void(QMessageBox*)> step_;

 private:
  QTimer poll_;
};

}  // namespace

class RealClockTest : public QObject {
  Q_OBJECT

 private slots:
  void anOverdueWakeUpFiresAtOnce();
  void aStalledProcessGoesOnWithoutABurst();
  void aBoxOpenedByATickLetsTheOtherTimersTick();
  void anOpenBoxLetsTheTimersTickAndTheWindowsWait();
  void anErrorClosesTheBoxAndTheWindowsBeforeItsOwnBoxOpens();
};

// A click whose handler holds the machine for 40 ms and then writes an Interval: the scheduler asks to
// be woken for the 10 ms timer, whose tick is long overdue by then. That wake-up comes at once, and
// the timers go on; the other timer is not due for seconds.
void RealClockTest::anOverdueWakeUpFiresAtOnce() {
  SteadyClock clock;
  ScriptedMessageBoxes boxes;
  Forms forms(clock, boxes, ScreenView::make, QString(), QStringLiteral("test"));
  TestScreen screen(forms, clock);
  forms.dispatch([&] { screen.Show(); });
  Times b;
  screen.onB = b.logger(clock);
  screen.onGo = [&] {
    screen.tmrB->setInterval(10);
    busy(40);
    screen.tmrA->setInterval(5000);
  };
  forms.dispatch([&] { screen.cmdGo_Click(); });
  const std::int64_t handlerEnd = clock.nowMs();
  QTRY_VERIFY_WITH_TIMEOUT(b.from(handlerEnd) >= 3, 2000);
  QVERIFY(screen.log.filter(QStringLiteral("A@")).isEmpty());
}

// While the process does not run (stopped, or the machine too busy to run it), its timers fall behind.
// When it runs again each timer ticks once for what it missed, then keeps to its own beat: at most two
// ticks within one Interval, where a burst would give one for every missed tick.
void RealClockTest::aStalledProcessGoesOnWithoutABurst() {
  SteadyClock clock;
  ScriptedMessageBoxes boxes;
  Forms forms(clock, boxes, ScreenView::make, QString(), QStringLiteral("test"));
  TestScreen screen(forms, clock);
  forms.dispatch([&] { screen.Show(); });
  Times a, b;
  screen.onA = a.logger(clock);
  screen.onB = b.logger(clock);
  screen.tmrA->setInterval(5);
  screen.tmrB->setInterval(7);
  QTRY_VERIFY_WITH_TIMEOUT(a.at.size() >= 2 && b.at.size() >= 2, 2000);

  busy(100);  // 20 of A's ticks and 14 of B's missed
  const std::int64_t resumed = clock.nowMs();
  QTRY_VERIFY_WITH_TIMEOUT(a.from(resumed) >= 4 && b.from(resumed) >= 4, 2000);
  QVERIFY2(a.within(resumed, resumed + 5) <= 2, qPrintable(QString::number(a.within(resumed, resumed + 5))));
  QVERIFY2(b.within(resumed, resumed + 7) <= 2, qPrintable(QString::number(b.within(resumed, resumed + 7))));
}

// A tick whose handler waits in a real box: the other timer ticks on meanwhile, and the waiting one
// does not tick again until its handler has returned.
void RealClockTest::aBoxOpenedByATickLetsTheOtherTimersTick() {
  SteadyClock clock;
  QtMessageBoxes boxes(QStringLiteral("test"), QIcon());
  Forms forms(clock, boxes, ScreenView::make, QString(), QStringLiteral("test"));
  TestScreen screen(forms, clock);
  forms.dispatch([&] { screen.Show(); });
  Times a, b;
  std::int64_t opened = -1, answered = -1;
  screen.onA = [&] {
    a.at << clock.nowMs();
    if (opened >= 0) return;
    opened = clock.nowMs();
    forms.MsgBox(QStringLiteral("open"), kMsgOk);
    answered = clock.nowMs();
  };
  screen.onB = b.logger(clock);
  QTimer::singleShot(5000, [&] { boxes.closeOpen(); });  // only if the test is broken
  bool bTickedDuringTheBox = false;
  BoxWatch watch([&](QMessageBox* box) {
    if (b.from(opened) < 3) return;
    bTickedDuringTheBox = true;
    clickThroughWindow(box->button(QMessageBox::Ok));
  });
  screen.tmrA->setInterval(10);
  screen.tmrB->setInterval(10);
  QTRY_VERIFY_WITH_TIMEOUT(answered >= 0, 6000);
  QVERIFY(bTickedDuringTheBox);
  QCOMPARE(a.within(opened + 1, answered + 1), 0);
  QTRY_VERIFY_WITH_TIMEOUT(a.from(answered + 1) >= 2, 2000);
}

// The whole program as main() makes it, with every screen shown. While the quit question is open the
// game's and the win screen's timers tick, and clicks and keys that the window system sends to any
// screen are dropped; once it is answered, the same click goes through.
void RealClockTest::anOpenBoxLetsTheTimersTickAndTheWindowsWait() {
  SteadyClock clock;
  QtMessageBoxes boxes(QStringLiteral("カサリンド"), sharedIcon(kWindowIcon));
  Forms forms(clock, boxes, ScreenView::make, QStringLiteral(KASARINDO_BUILD_DIR),
              QStringLiteral("カサリンド"));
  ProgramEnd end(forms);
  Kasarindo game(forms);
  Form1& f = game.form1;
  WinScreen& win = game.frmやった;
  LoseScreen& lose = game.frm死;

  // Only if the test is broken: a box left open closes after five seconds.
  QTimer::singleShot(5000, [&] { boxes.closeOpen(); });
  BoxWatch watch([](QMessageBox* greeting) { clickThroughWindow(greeting->button(QMessageBox::Ok)); });
  game.start();
  QVERIFY(f.Visible());
  forms.dispatch([&] {
    win.Show();
    lose.Show();
  });
  TickLog gameTicks(f, clock), winTicks(win, clock);
  auto ticks = [](const TickLog& log, const char* timer) {
    return std::count_if(
        log.ticks.begin(), log.ticks.end(),
        [name = QString::fromUtf8(timer)](const TickLog::Tick& t) { return t.timer == name; });
  };

  QString asked;
  qsizetype sprayTicks = -1, munchTicks = -1;
  const qsizetype sprayBefore = ticks(gameTicks, "tmr殺虫剤");
  const qsizetype munchBefore = ticks(winTicks, "tmrゴキモグ");
  bool clicked = false;
  watch.step_ = [&](QMessageBox* question) {
    // A box that the clicks below should not have let through is answered at once.
    if (clicked) return question->reject();
    // Waits in the box until the spray has ticked once and the munching cockroach twice.
    if (ticks(gameTicks, "tmr殺虫剤") < sprayBefore + 1 || ticks(winTicks, "tmrゴキモグ") < munchBefore + 2)
      return;
    sprayTicks = ticks(gameTicks, "tmr殺虫剤") - sprayBefore;
    munchTicks = ticks(winTicks, "tmrゴキモグ") - munchBefore;
    asked = question->text();
    clicked = true;
    clickOn(f, "cmd右");
    clickOn(win, "cmdもう一回2");
    clickOn(lose, "cmdEnd");
    if (f.Visible()) QTest::keyClick(ScreenView::of(f)->windowHandle(), Qt::Key_Return);
    if (question->isVisible()) clickThroughWindow(question->button(QMessageBox::Cancel));
  };
  clickThroughWindow(ScreenView::of(f)->buttonFor(f.cmdEnd));

  QCOMPARE(asked, QStringLiteral("やめる？"));
  QVERIFY(sprayTicks >= 1);
  QVERIFY(munchTicks >= 2);
  QVERIFY(!end.ended());
  QVERIFY(f.Visible() && win.Visible() && lose.Visible());
  for (Timer* move :
       {f.tmr左, f.tmr左斜め上, f.tmr左斜め下, f.tmr右斜め上, f.tmr右, f.tmr右斜め下, f.tmr上, f.tmr下})
    QVERIFY2(!(move->Enabled() && move->Interval() > 0), qPrintable(move->name()));

  clickThroughWindow(ScreenView::of(f)->buttonFor(f.cmd右));
  QCOMPARE(f.tmr右->Interval(), 50);
  forms.dispatch([&] { f.quit(); });
  QVERIFY(end.ended());
}

// An error while a box is open: the box closes and every window goes before the error's own box opens,
// so that the error stands alone; then the program ends with status 1.
void RealClockTest::anErrorClosesTheBoxAndTheWindowsBeforeItsOwnBoxOpens() {
  SteadyClock clock;
  QtMessageBoxes boxes(QStringLiteral("test"), QIcon());
  Forms forms(clock, boxes, ScreenView::make, QString(), QStringLiteral("test"));
  ProgramEnd end(forms);
  TestScreen screen(forms, clock);
  forms.dispatch([&] { screen.Show(); });
  screen.onGo = [&] {
    screen.tmrA->setInterval(10);
    forms.MsgBox(QStringLiteral("open"), kMsgOk);
  };
  screen.onA = [] { throw FormsError(QStringLiteral("broken")); };
  QTimer::singleShot(5000, &boxes, [&] { boxes.closeOpen(); });  // only if the test is broken
  QStringList shownWithTheError;
  BoxWatch watch([&](QMessageBox*) {
    QMessageBox* error = nullptr;
    QStringList others;
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (!window->isVisible()) continue;
      auto* box = qobject_cast<QMessageBox*>(window);
      if (box && box->text() == QStringLiteral("broken"))
        error = box;
      else
        others << (box ? box->text() : window->windowTitle());
    }
    if (!error) return;
    shownWithTheError = others;
    clickThroughWindow(error->button(QMessageBox::Ok));
  });
  clickThroughWindow(ScreenView::of(screen)->buttonFor(screen.cmdGo));
  QVERIFY(end.ended());
  QCOMPARE(end.exitCode(), 1);
  QCOMPARE(shownWithTheError, QStringList());
}

QTEST_MAIN(RealClockTest)
#include "tst_realclock.moc"
