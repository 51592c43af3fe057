#include <QtTest>
#include <cstring>
#include <map>

#include "headless/GameHarness.h"
#include "tests/support/TickLog.h"

// The direction pad and the Land/Fly switch: which timers tick after a click, at what Interval, and
// when their first ticks come.
namespace {

const QStringList kMovementTimers{"tmr上",       "tmr下",       "tmr左",       "tmr右",
                                  "tmr左斜め上", "tmr右斜め上", "tmr左斜め下", "tmr右斜め下"};

// Plays a run of steps: the name of a button or option button clicks it, "+N" lets N ms pass.
bool play(GameHarness& h, const QStringList& steps) {
  for (const QString& step : steps) {
    if (step.startsWith(QLatin1Char('+'))) {
      h.advance(step.mid(1).toInt());
      continue;
    }
    Control* c = h.control(step);
    if (!c || !h.click(c)) return false;
  }
  return true;
}

// The pad's timers that tick, as "name=Interval", sorted. The spray is not the pad's.
QStringList ticking(Form1& f) {
  QStringList list;
  for (Control* c : f.controls()) {
    auto* t = dynamic_cast<Timer*>(c);
    if (!t || t == f.tmr殺虫剤) continue;
    if (t->Enabled() && t->Interval() > 0) list << QStringLiteral("%1=%2").arg(t->name()).arg(t->Interval());
  }
  list.sort();
  return list;
}

// Movement timers switched off that still hold an Interval, as "name=Interval", sorted.
QStringList stoppedKeeping(GameHarness& h) {
  QStringList list;
  for (const QString& name : kMovementTimers) {
    Timer* t = h.timer(name);
    if (!t->Enabled() && t->Interval() != 0) list << QStringLiteral("%1=%2").arg(name).arg(t->Interval());
  }
  list.sort();
  return list;
}

QList<std::pair<int, bool>> timerSnapshot(Form1& f) {
  QList<std::pair<int, bool>> snapshot;
  for (Control* c : f.controls())
    if (auto* t = dynamic_cast<Timer*>(c)) snapshot.push_back({t->Interval(), t->Enabled()});
  return snapshot;
}

// What each direction button owns.
struct Direction {
  const char* button;
  const char* movement;
  const char* walk;
  const char* fly;  // none for the diagonals
};

const Direction kDirections[] = {
    {"cmd上", "tmr上", "tmrゴキブリ上", "tmr飛ぶ上"},
    {"cmd下", "tmr下", "tmrゴキブリ下", "tmr飛ぶ下"},
    {"cmd左", "tmr左", "tmrゴキブリ左", "tmr飛ぶ左"},
    {"cmd右", "tmr右", "tmrゴキブリ右", "tmr飛ぶ右"},
    {"cmd左斜め上", "tmr左斜め上", "tmrゴキブリ左上", nullptr},
    {"cmd右斜め上", "tmr右斜め上", "tmrゴキブリ右上", nullptr},
    {"cmd左斜め下", "tmr左斜め下", "tmrゴキブリ左下", nullptr},
    {"cmd右斜め下", "tmr右斜め下", "tmrゴキブリ右下", nullptr},
};

const QStringList kWalkTimers{"tmrゴキブリ上",   "tmrゴキブリ下",   "tmrゴキブリ左",   "tmrゴキブリ右",
                              "tmrゴキブリ左上", "tmrゴキブリ右上", "tmrゴキブリ左下", "tmrゴキブリ右下"};
const QStringList kFlyTimers{"tmr飛ぶ上", "tmr飛ぶ下", "tmr飛ぶ左", "tmr飛ぶ右"};

// What a timer should be after a click: its Enabled and Interval, and when its first tick comes (none
// when it does not tick).
struct Expectation {
  bool enabled;
  int interval;
  std::optional<std::int64_t> firstTick;
};

}  // namespace

class Pad : public QObject {
  Q_OBJECT

 private slots:
  void timersAfterClicks_data();
  void timersAfterClicks();
  void aClickRestartsTheCountsOfWhatItStarts();
  void aFlightStepsEvery20msFromTheClick();
  void modeClickChangesOnlyTheFlagCountersAndDiagonals_data();
  void modeClickChangesOnlyTheFlagCountersAndDiagonals();
  void transitions_data();
  void transitions();
};

void Pad::timersAfterClicks_data() {
  QTest::addColumn<QString>("mode");
  QTest::addColumn<QStringList>("clicks");
  QTest::addColumn<QStringList>("ticking");
  QTest::addColumn<QStringList>("stoppedKeeping");

  const QString landed = QStringLiteral("landed"), flying = QStringLiteral("flying");
  const QString ossan = QStringLiteral("tmrおっさん=200");

  // One click of each button in each mode it can be clicked in; the first click after load.
  QTest::newRow("landed up") << landed << QStringList{"cmd上"}
                             << QStringList{"tmr上=50", "tmrゴキブリ上=100", ossan} << QStringList{};
  QTest::newRow("landed down") << landed << QStringList{"cmd下"}
                               << QStringList{"tmr下=50", "tmrゴキブリ下=100", ossan} << QStringList{};
  QTest::newRow("landed left") << landed << QStringList{"cmd左"}
                               << QStringList{"tmr左=50", "tmrゴキブリ左=100", ossan} << QStringList{};
  QTest::newRow("landed right") << landed << QStringList{"cmd右"}
                                << QStringList{"tmr右=50", "tmrゴキブリ右=100", ossan} << QStringList{};
  QTest::newRow("landed up-left") << landed << QStringList{"cmd左斜め上"}
                                  << QStringList{"tmr左斜め上=50", "tmrゴキブリ左上=100", ossan}
                                  << QStringList{};
  QTest::newRow("landed up-right") << landed << QStringList{"cmd右斜め上"}
                                   << QStringList{"tmr右斜め上=50", "tmrゴキブリ右上=100", ossan}
                                   << QStringList{};
  QTest::newRow("landed down-left") << landed << QStringList{"cmd左斜め下"}
                                    << QStringList{"tmr左斜め下=50", "tmrゴキブリ左下=100", ossan}
                                    << QStringList{};
  QTest::newRow("landed down-right") << landed << QStringList{"cmd右斜め下"}
                                     << QStringList{"tmr右斜め下=50", "tmrゴキブリ右下=100", ossan}
                                     << QStringList{};
  QTest::newRow("flying up") << flying << QStringList{"cmd上"}
                             << QStringList{"tmr上=20", "tmr飛ぶ上=50", ossan} << QStringList{};
  QTest::newRow("flying down") << flying << QStringList{"cmd下"}
                               << QStringList{"tmr下=20", "tmr飛ぶ下=50", ossan} << QStringList{};
  QTest::newRow("flying left") << flying << QStringList{"cmd左"}
                               << QStringList{"tmr左=20", "tmr飛ぶ左=50", ossan} << QStringList{};
  QTest::newRow("flying right") << flying << QStringList{"cmd右"}
                                << QStringList{"tmr右=20", "tmr飛ぶ右=50", ossan} << QStringList{};
  QTest::newRow("stop before any move starts nothing")
      << landed << QStringList{"cmd止まる"} << QStringList{} << QStringList{};

  // Runs of clicks.
  QTest::newRow("the same button twice is one click")
      << landed << QStringList{"cmd右", "cmd右"} << QStringList{"tmr右=50", "tmrゴキブリ右=100", ossan}
      << QStringList{};
  QTest::newRow("left while walking up")
      << landed << QStringList{"cmd上", "cmd左"} << QStringList{"tmr左=50", "tmrゴキブリ左=100", ossan}
      << QStringList{"tmr上=50"};
  QTest::newRow("stop while walking stops the walk and the old man")
      << landed << QStringList{"cmd右斜め上", "cmd止まる"} << QStringList{} << QStringList{"tmr右斜め上=50"};
  QTest::newRow("stop while flying: the wings beat on")
      << flying << QStringList{"cmd上", "cmd止まる"} << QStringList{"tmr飛ぶ上=50"}
      << QStringList{"tmr上=20"};
  QTest::newRow("landed click after flying up stops the wings")
      << flying << QStringList{"cmd上", "opt着陸", "cmd右"}
      << QStringList{"tmr右=50", "tmrゴキブリ右=100", ossan} << QStringList{"tmr上=20"};
  QTest::newRow("landed diagonal click after a stopped flight down stops the wings")
      << flying << QStringList{"cmd下", "cmd止まる", "opt着陸", "cmd左斜め上"}
      << QStringList{"tmr左斜め上=50", "tmrゴキブリ左上=100", ossan} << QStringList{"tmr下=20"};
  QTest::newRow("landed click in the direction of the flight left walks it")
      << flying << QStringList{"cmd左", "opt着陸", "cmd左"}
      << QStringList{"tmr左=50", "tmrゴキブリ左=100", ossan} << QStringList{};
  QTest::newRow("landed stop after flying right: the wings beat on")
      << flying << QStringList{"cmd右", "opt着陸", "cmd止まる"} << QStringList{"tmr飛ぶ右=50"}
      << QStringList{"tmr右=20"};
  QTest::newRow("a movement timer stopped at 20 starts again at 50")
      << flying << QStringList{"cmd上", "opt着陸", "cmd左", "cmd上"}
      << QStringList{"tmr上=50", "tmrゴキブリ上=100", ossan} << QStringList{"tmr左=50"};
  QTest::newRow("flying left then right: one flight at a time")
      << flying << QStringList{"cmd左", "cmd右"} << QStringList{"tmr右=20", "tmr飛ぶ右=50", ossan}
      << QStringList{"tmr左=20"};
  QTest::newRow("Fly during a diagonal walk: the walk goes on")
      << landed << QStringList{"cmd右斜め下", "opt飛ぶ"}
      << QStringList{"tmr右斜め下=50", "tmrゴキブリ右下=100", ossan} << QStringList{};
  QTest::newRow("Fly during a diagonal walk, then right: a flight")
      << landed << QStringList{"cmd右斜め下", "opt飛ぶ", "cmd右"}
      << QStringList{"tmr右=20", "tmr飛ぶ右=50", ossan} << QStringList{"tmr右斜め下=50"};
  QTest::newRow("Fly during a diagonal walk, then right, then stop")
      << landed << QStringList{"cmd右斜め下", "opt飛ぶ", "cmd右", "cmd止まる"} << QStringList{"tmr飛ぶ右=50"}
      << QStringList{"tmr右=20", "tmr右斜め下=50"};
  QTest::newRow("Land during a flight: the flight goes on at 20")
      << flying << QStringList{"cmd左", "opt着陸"} << QStringList{"tmr左=20", "tmr飛ぶ左=50", ossan}
      << QStringList{};
  QTest::newRow("Land during a flight, then up: a walk")
      << flying << QStringList{"cmd左", "opt着陸", "cmd上"}
      << QStringList{"tmr上=50", "tmrゴキブリ上=100", ossan} << QStringList{"tmr左=20"};
}

void Pad::timersAfterClicks() {
  QFETCH(QString, mode);
  QFETCH(QStringList, clicks);
  QFETCH(QStringList, ticking);
  QFETCH(QStringList, stoppedKeeping);

  GameHarness h;
  h.start();
  if (mode == QStringLiteral("flying")) QVERIFY(h.click(h.f().opt飛ぶ));
  QVERIFY(play(h, clicks));

  ticking.sort();
  stoppedKeeping.sort();
  QCOMPARE(::ticking(h.f()), ticking);
  QCOMPARE(::stoppedKeeping(h), stoppedKeeping);
  // The animation timers are switched with Interval alone.
  for (Control* c : h.f().controls())
    if (auto* t = dynamic_cast<Timer*>(c); t && !kMovementTimers.contains(c->name()))
      QVERIFY2(t->Enabled(), qPrintable(c->name()));
  QCOMPARE(h.f().tmr殺虫剤->Interval(), kSprayInterval);
}

// A click writes the Interval of what it starts, so the step, the walking frame and the old man all
// come one full period after the last click, also when the same button is clicked again mid-walk.
void Pad::aClickRestartsTheCountsOfWhatItStarts() {
  GameHarness h;
  QVERIFY(h.startFrozen());
  Form1& f = h.f();
  QVERIFY(h.click(f.cmd右));
  h.advance(40);
  QVERIFY(h.click(f.cmd右));

  h.advance(49);  // 89 ms after the first click, 49 after the second
  QCOMPARE(h.st().roachLeft, std::int16_t(1560));
  h.advance(1);
  QCOMPARE(h.st().roachLeft, std::int16_t(1690));
  QCOMPARE(f.imgゴキブリ->Left(), 1690.f);

  h.advance(49);  // 99 after the second click: the first click's frame would have been due at 100
  QCOMPARE(h.st().frameWalkRight, std::int16_t(1));
  h.advance(1);
  QCOMPARE(h.st().frameWalkRight, std::int16_t(2));

  h.advance(99);
  QCOMPARE(h.st().frameOssan, std::int16_t(1));
  h.advance(1);
  QCOMPARE(h.st().frameOssan, std::int16_t(2));
}

// A flying click writes 50, then 20 to its movement timer: the last write counts.
void Pad::aFlightStepsEvery20msFromTheClick() {
  GameHarness h;
  QVERIFY(h.startFrozen());
  Form1& f = h.f();
  QVERIFY(h.click(f.opt飛ぶ));
  QVERIFY(h.click(f.cmd上));
  h.advance(19);
  QCOMPARE(h.st().roachTop, std::int16_t(4560));
  h.advance(1);
  QCOMPARE(h.st().roachTop, std::int16_t(4430));
  h.advance(20);
  QCOMPARE(h.st().roachTop, std::int16_t(4300));
  QCOMPARE(f.imgゴキブリ->Top(), 4300.f);
  QCOMPARE(h.st().roachLeft, std::int16_t(1560));
}

void Pad::modeClickChangesOnlyTheFlagCountersAndDiagonals_data() {
  QTest::addColumn<QStringList>("before");
  QTest::addColumn<QString>("option");
  QTest::addColumn<int>("flying");
  QTest::addColumn<int>("flyCounters");
  QTest::addColumn<bool>("diagonalsVisible");

  QTest::newRow("Fly while standing still") << QStringList{} << "opt飛ぶ" << -1 << 1 << false;
  QTest::newRow("Land after Fly") << QStringList{"opt飛ぶ"} << "opt着陸" << 0 << 0 << true;
  QTest::newRow("Land again while landed") << QStringList{} << "opt着陸" << 0 << 0 << true;
  QTest::newRow("Fly during a walk down-right")
      << QStringList{"cmd右斜め下", "+120"} << "opt飛ぶ" << -1 << 1 << false;
  QTest::newRow("Land during a flight left, its counter at 2")
      << QStringList{"opt飛ぶ", "cmd左", "+50"} << "opt着陸" << 0 << 0 << true;
  QTest::newRow("Fly again during a flight up sets the counters back to 1")
      << QStringList{"opt飛ぶ", "cmd上", "+50"} << "opt飛ぶ" << -1 << 1 << false;
  QTest::newRow("Land while stopped in flight, wings beating")
      << QStringList{"opt飛ぶ", "cmd下", "+30", "cmd止まる", "+40"} << "opt着陸" << 0 << 0 << true;
}

// A mode click changes the flag, the four flying counters and the diagonal buttons, and nothing
// else: a twin game without the click goes on moving exactly the same.
void Pad::modeClickChangesOnlyTheFlagCountersAndDiagonals() {
  QFETCH(QStringList, before);
  QFETCH(QString, option);
  QFETCH(int, flying);
  QFETCH(int, flyCounters);
  QFETCH(bool, diagonalsVisible);

  GameHarness h, twin;
  QVERIFY(h.startFrozen());
  QVERIFY(twin.startFrozen());
  QVERIFY(play(h, before));
  QVERIFY(play(twin, before));
  Form1& f = h.f();
  const auto timers = timerSnapshot(f);
  const float left = f.imgゴキブリ->Left(), top = f.imgゴキブリ->Top();
  const QImage picture = f.imgゴキブリ->Picture();

  QVERIFY(play(h, {option}));

  const GameScreenState& s = h.st();
  QCOMPARE(int(s.flying), flying);
  for (std::int16_t counter : {s.frameFlyUp, s.frameFlyRight, s.frameFlyDown, s.frameFlyLeft})
    QCOMPARE(int(counter), flyCounters);
  QCOMPARE(f.opt飛ぶ->Value(), flying == -1);
  QCOMPARE(f.opt着陸->Value(), flying == 0);
  for (CommandButton* b : {f.cmd左斜め上, f.cmd右斜め上, f.cmd左斜め下, f.cmd右斜め下})
    QCOMPARE(b->Visible(), diagonalsVisible);
  for (CommandButton* b : {f.cmd上, f.cmd下, f.cmd左, f.cmd右, f.cmd止まる}) QVERIFY(b->Visible());
  QCOMPARE(timerSnapshot(f), timers);
  QCOMPARE(f.imgゴキブリ->Left(), left);
  QCOMPARE(f.imgゴキブリ->Top(), top);
  QCOMPARE(f.imgゴキブリ->Picture(), picture);

  // No count was restarted: every tick falls exactly where it falls without the click, and every
  // counter but the four flying ones steps as in the twin.
  TickLog log(f, h.clock), twinLog(twin.f(), twin.clock);
  const std::int64_t now = h.clock.nowMs();
  h.advance(400);
  twin.advance(400);
  QCOMPARE(log.after(now), twinLog.after(now));
  GameScreenState mine = h.st(), theirs = twin.st();
  for (GameScreenState* state : {&mine, &theirs})
    state->frameFlyUp = state->frameFlyRight = state->frameFlyDown = state->frameFlyLeft = state->flying = 0;
  QVERIFY(std::memcmp(&mine, &theirs, sizeof mine) == 0);
}

void Pad::transitions_data() {
  QTest::addColumn<int>("prior");  // -1 at rest, else the direction started before the click
  QTest::addColumn<bool>("priorFlying");
  QTest::addColumn<bool>("flying");  // the mode when the button is clicked
  QTest::addColumn<int>("button");   // the direction clicked, 8 for 止

  for (int prior = -1; prior < 8; ++prior)
    for (bool priorFlying : {false, true}) {
      if (priorFlying && (prior < 0 || !kDirections[prior].fly)) continue;
      for (bool flying : {false, true})
        for (int button = 0; button <= 8; ++button) {
          const QString from = prior < 0 ? QStringLiteral("at rest")
                                         : QStringLiteral("%1 %2").arg(priorFlying ? "flying" : "walking",
                                                                       kDirections[prior].movement);
          const QString click =
              button == 8 ? QStringLiteral("cmd止まる") : QString::fromUtf8(kDirections[button].button);
          QTest::addRow("%s, %s: %s", qPrintable(from), flying ? "Fly" : "Land", qPrintable(click))
              << prior << priorFlying << flying << button;
        }
    }
}

// Every pad button, in Land and in Fly, from rest and from every running walk and flight: which
// timers tick afterwards, at what Interval, and whether each count started again at the click. The
// expectations come from the pad's rules, not from a list of outcomes.
void Pad::transitions() {
  QFETCH(int, prior);
  QFETCH(bool, priorFlying);
  QFETCH(bool, flying);
  QFETCH(int, button);

  GameHarness h;
  QVERIFY(h.startFrozen());
  Form1& f = h.f();
  TickLog log(f, h.clock);
  if (priorFlying) QVERIFY(h.click(f.opt飛ぶ));
  const std::int64_t started = h.clock.nowMs();
  if (prior >= 0) QVERIFY(h.click(h.control(kDirections[prior].button)));
  h.advance(30);  // every count is part-way through its period at the click
  if (flying != priorFlying) QVERIFY(h.click(flying ? f.opt飛ぶ : f.opt着陸));

  std::map<QString, Expectation> before;
  for (Control* c : f.controls())
    if (auto* t = dynamic_cast<Timer*>(c)) before[t->name()] = {t->Enabled(), t->Interval(), std::nullopt};
  const std::int64_t click = h.clock.nowMs();
  // A timer the click leaves alone goes on with the count it started with before the click.
  auto untouched = [&](const QString& name) {
    Expectation e = before.at(name);
    if (e.enabled && e.interval > 0)
      e.firstTick = started + e.interval * ((click - started) / e.interval + 1);
    return e;
  };
  auto restarted = [&](int interval) { return Expectation{true, interval, click + interval}; };
  auto stopped = [&](const QString& name) {
    return Expectation{false, before.at(name).interval, std::nullopt};
  };
  const Expectation silent{true, 0, std::nullopt};

  std::map<QString, Expectation> expected;
  for (const auto& [name, e] : before) expected[name] = untouched(name);
  const bool hidden = flying && button < 8 && !kDirections[button].fly;
  const QString clicked =
      button == 8 ? QStringLiteral("cmd止まる") : QString::fromUtf8(kDirections[button].button);
  QCOMPARE(h.click(h.control(clicked)), !hidden);  // the diagonals hide while flying
  if (button == 8) {
    for (const QString& name : kMovementTimers) expected[name] = stopped(name);
    for (const QString& name : kWalkTimers) expected[name] = silent;
    expected["tmrおっさん"] = silent;
  } else if (!hidden) {
    const Direction& own = kDirections[button];
    for (const QString& name : kMovementTimers)
      expected[name] = name == QString::fromUtf8(own.movement) ? restarted(flying ? 20 : 50) : stopped(name);
    for (const QString& name : kWalkTimers)
      expected[name] = !flying && name == QString::fromUtf8(own.walk) ? restarted(100) : silent;
    for (const QString& name : kFlyTimers)
      expected[name] = flying && name == QString::fromUtf8(own.fly) ? restarted(50) : silent;
    expected["tmrおっさん"] = restarted(200);
  }

  h.advance(250);
  for (const auto& [name, e] : expected) {
    Timer* t = h.timer(name);
    QVERIFY2(t->Enabled() == e.enabled, qPrintable(name + QStringLiteral(" Enabled")));
    QVERIFY2(t->Interval() == e.interval,
             qPrintable(
                 QStringLiteral("%1 Interval %2, expected %3").arg(name).arg(t->Interval()).arg(e.interval)));
    const auto first = log.firstAfter(name, click);
    QVERIFY2(first == e.firstTick,
             qPrintable(QStringLiteral("%1 first ticks at %2, expected %3")
                            .arg(name, first ? QString::number(*first - click) : "never",
                                 e.firstTick ? QString::number(*e.firstTick - click) : "never")));
  }
}

QTEST_MAIN(Pad)
#include "tst_pad.moc"
