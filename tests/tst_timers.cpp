/*
 * Table-driven checks of the Timer rules on a small TestScreen driven by a ManualClock. Each row's
 * Script changes tmrA and tmrB intervals, enabled state or handlers and advances the clock.
 * rules() then compares the screen's tick log, with entries like A@100, against the expected list.
 * The screen is shown through forms.dispatch before the script runs.
 */
#include <QtTest>

#include "headless/ManualClock.h"
#include "headless/ScriptedMessageBoxes.h"
#include "platform/view/ScreenView.h"
#include "tests/support/TestScreen.h"

using Script = std::function<void(TestScreen&, ManualClock&, Forms&)>;
// Registers the std::function type so QTest can hold it in a data column.
Q_DECLARE_METATYPE(Script)

class TimerRules : public QObject {
  Q_OBJECT

 private slots:
  void rules_data();
  void rules();
};

void TimerRules::rules_data() {
  QTest::addColumn<Script>("script");
  QTest::addColumn<QStringList>("ticks");

  QTest::newRow("made with Interval 0 and Enabled True: no tick")
      << Script([](TestScreen& s, ManualClock& c, Forms&) {
           QCOMPARE(s.tmrA->Enabled(), true);
           QCOMPARE(s.tmrA->Interval(), 0);
           c.advance(1000);
         })
      << QStringList{};
  QTest::newRow("Interval starts periodic ticks") << Script([](TestScreen& s, ManualClock& c, Forms&) {
    s.tmrA->setInterval(100);
    // With interval 100, advancing 350 gives ticks at 100, 200 and 300; 400 is never reached.
    c.advance(350);
  }) << QStringList{"A@100", "A@200", "A@300"};
  QTest::newRow("an Interval write restarts the count, also with the same value")
      << Script([](TestScreen& s, ManualClock& c, Forms&) {
           s.tmrA->setInterval(100);
           c.advance(150);
           // Rewriting the interval at 150 restarts the count, so the next ticks come at 250 and
           // 350.
           s.tmrA->setInterval(100);
           c.advance(200);
         })
      << QStringList{"A@100", "A@250", "A@350"};
  QTest::newRow("Interval 0 stops the ticks and keeps Enabled")
      << Script([](TestScreen& s, ManualClock& c, Forms&) {
           s.tmrA->setInterval(100);
           c.advance(150);
           s.tmrA->setInterval(0);
           c.advance(500);
           QCOMPARE(s.tmrA->Enabled(), true);
         })
      << QStringList{"A@100"};
  QTest::newRow("Enabled False stops the ticks and keeps Interval; True starts a new count")
      << Script([](TestScreen& s, ManualClock& c, Forms&) {
           s.tmrA->setInterval(100);
           c.advance(150);
           s.tmrA->setEnabled(false);
           c.advance(300);
           QCOMPARE(s.tmrA->Interval(), 100);
           // Re-enabled at 450, the timer counts afresh and next fires at 550.
           s.tmrA->setEnabled(true);
           c.advance(150);
         })
      << QStringList{"A@100", "A@550"};
  QTest::newRow("Enabled True on an enabled timer does not restart the count")
      << Script([](TestScreen& s, ManualClock& c, Forms&) {
           s.tmrA->setInterval(100);
           c.advance(60);
           s.tmrA->setEnabled(true);
           c.advance(60);
         })
      << QStringList{"A@100"};
  QTest::newRow("ticks due together fire in control order")
      << Script([](TestScreen& s, ManualClock& c, Forms&) {
           // tmrB gets its interval first, yet at 100 A fires before B: ties follow control order,
           // not the order the intervals were set.
           s.tmrB->setInterval(50);
           s.tmrA->setInterval(100);
           c.advance(100);
         })
      << QStringList{"B@50", "A@100", "B@100"};
  QTest::newRow("a handler is not entered again while it runs; others tick while a box is open")
      << Script([](TestScreen& s, ManualClock& c, Forms& forms) {
           // Only the first A tick opens the box; while it is open the clock moves 350 ms, B ticks
           // at 200, 300 and 400, and A's next tick is at 500.
           s.onA = [&forms, opened = false]() mutable {
             if (std::exchange(opened, true)) return;
             forms.MsgBox(QStringLiteral("open"), kMsgOk);
           };
           s.tmrA->setInterval(100);
           s.tmrB->setInterval(100);
           c.advance(100);
           c.advance(50);
         })
      << QStringList{"A@100", "B@100", "B@200", "B@300", "B@400", "A@500", "B@500"};
  QTest::newRow("a timer that falls behind skips the ticks it missed")
      << Script([](TestScreen& s, ManualClock& c, Forms&) {
           s.onA = [&c, slowed = false]() mutable {
             if (std::exchange(slowed, true)) return;
             // The clock reaches 450 inside the first handler; A's ticks at 200, 300 and 400 are
             // dropped and the next one comes at 500.
             c.advance(350);  // a slow handler, the first time only
           };
           s.tmrA->setInterval(100);
           c.advance(500);
         })
      << QStringList{"A@100", "A@500"};
}

void TimerRules::rules() {
  QFETCH(Script, script);
  QFETCH(QStringList, ticks);
  ManualClock clock;
  ScriptedMessageBoxes boxes;
  // The box in the re-entry row stays "open" for 350 ms.
  boxes.script.push_back({kIdOk, [&clock] { clock.advance(350); }});
  Forms forms(clock, boxes, ScreenView::make, QString(), QStringLiteral("test"));
  TestScreen screen(forms, clock);
  // Show runs inside forms.dispatch before any script step, so rows start from a shown screen.
  forms.dispatch([&] { screen.Show(); });
  script(screen, clock, forms);
  QCOMPARE(screen.log, ticks);
}

QTEST_MAIN(TimerRules)
#include "tst_timers.moc"
