#include <QtTest>

#include "headless/GameHarness.h"

// A busy machine: a slow disk or a swapping machine makes every tick take time. The timers fire in
// passes, and between two passes the event loop has its turn, so the window always answers.
class Busy : public QObject {
  Q_OBJECT

 private slots:
  void aClickQueuedDuringAPassIsTakenBeforeTheNextPass_data();
  void aClickQueuedDuringAPassIsTakenBeforeTheNextPass();
};

void Busy::aClickQueuedDuringAPassIsTakenBeforeTheNextPass_data() {
  // What each tick takes, against the 20 ms of the flight's movement timer.
  QTest::addColumn<int>("cost");
  QTest::newRow("free") << 0;
  QTest::newRow("half a period") << 10;
  QTest::newRow("one period") << 20;
  QTest::newRow("three periods") << 60;
}

// Flying up, each tick of the game screen's timers takes its cost; during the tenth tick a click on 止
// is queued. The click is taken once that pass is over, before any tick of the next, and stops the
// movement; no pass fires a timer twice. The harness delivers the queued click once the pass has
// returned, but the program could take it sooner, between two ticks of the pass: that it does not is
// seen from inside the click's handler.
void Busy::aClickQueuedDuringAPassIsTakenBeforeTheNextPass() {
  QFETCH(int, cost);
  GameHarness h;
  QVERIFY(h.startFrozen());
  QVERIFY(h.click(h.f().opt飛ぶ));
  QVERIFY(h.click(h.f().cmd上));

  constexpr qsizetype kQueuedDuringTick = 10;
  struct Entry {
    QString name;
    int pass;
  };
  QList<Entry> log;
  bool clickedDuringAPass = false;
  // The costs end after a virtual second, so that a loop that never lets the event loop in ends too.
  const std::int64_t busyUntil = h.clock.nowMs() + 1000;
  for (Control* control : h.f().controls()) {
    if (!dynamic_cast<Timer*>(control)) continue;
    control->event = [&, name = control->name(), handler = control->event] {
      log.push_back({name, h.clock.passes()});
      if (log.size() == kQueuedDuringTick) h.postClick(h.f().cmd止まる);
      handler();
      if (h.clock.nowMs() < busyUntil) h.clock.spend(cost);
    };
  }
  Control* stop = h.f().cmd止まる;
  stop->event = [&, handler = stop->event] {
    log.push_back({QStringLiteral("click"), h.clock.passes()});
    clickedDuringAPass = h.forms.scheduler().passing();
    handler();
  };
  h.advance(2000);

  QSet<QString> firedInPass;
  int pass = 0, click = -1, upTicksAfterQueued = 0;
  for (int i = 0; i < log.size(); ++i) {
    const Entry& entry = log[i];
    if (entry.name == QLatin1String("click")) {
      click = i;
      continue;
    }
    if (entry.pass != pass) firedInPass.clear();
    pass = entry.pass;
    QVERIFY2(!firedInPass.contains(entry.name), qPrintable(entry.name + " fired twice in one pass"));
    firedInPass.insert(entry.name);
    if (i >= kQueuedDuringTick && entry.name == QLatin1String("tmr上")) ++upTicksAfterQueued;
  }
  QVERIFY2(click > 0, "the queued click was never taken");
  QVERIFY2(!clickedDuringAPass, "the click was taken between two ticks of a pass");
  // At most the rest of the pass it was queued in moves the cockroach.
  QVERIFY(upTicksAfterQueued <= 1);
  QVERIFY(!h.f().tmr上->Enabled());
}

QTEST_MAIN(Busy)
#include "tst_busy.moc"
