/*
 * Tests the roach's movement timers and the 16-bit arithmetic under them, each in a fresh
 * GameHarness. A test starts the harness, stops the spray timer, sets roachLeft and roachTop
 * directly, and sets the sprite to a far-off point. It then dispatches one timer's event a set
 * number of times and compares both the fields and the sprite coordinates with the row. The tick
 * starts from the fields, not the sprite, so the sprite shows only what a tick writes. The last
 * test drives a diagonal timer until roachTop saturates, then turns the spray back on to check it
 * still works.
 */
#include <QtTest>
#include <cstdlib>

#include "headless/GameHarness.h"
#include "platform/numbers/Int16.h"

// One movement tick: the step, the wall rule of its direction and what it writes to the sprite.
namespace {

// Where the sprite is put before the ticks, away from the place in roachLeft and roachTop, so that a
// coordinate a tick does not write shows up as left alone.
constexpr float kSpriteLeft = 4321;
constexpr float kSpriteTop = 1234;

}  // namespace

// Qt Test runs each test slot once for every row added by the matching _data slot, fetching the
// columns with QFETCH.
class Movement : public QObject {
  Q_OBJECT

 private slots:
  void geometryReadsRoundHalfToEven_data();
  void geometryReadsRoundHalfToEven();
  void wallRules_data();
  void wallRules();
  void diagonalSlideStopsAtTheEdgeOfThe16BitRange_data();
  void diagonalSlideStopsAtTheEdgeOfThe16BitRange();
};

// The rows cover ties in both directions (2.5 goes down to 2, 3.5 up to 4), a negative tie, plain
// rounding either side of .5, and clamping rather than wrapping outside the 16-bit range.
void Movement::geometryReadsRoundHalfToEven_data() {
  QTest::addColumn<float>("twips");
  QTest::addColumn<int>("value");
  QTest::newRow("whole") << 1560.f << 1560;
  QTest::newRow("2.5 to 2") << 2.5f << 2;
  QTest::newRow("3.5 to 4") << 3.5f << 4;
  QTest::newRow("-2.5 to -2") << -2.5f << -2;
  QTest::newRow("2.4 to 2") << 2.4f << 2;
  QTest::newRow("2.6 to 3") << 2.6f << 3;
  QTest::newRow("past the top of 16 bits") << 40000.f << 32767;
  QTest::newRow("past the bottom of 16 bits") << -40000.f << -32768;
}

// What the spray tick reads from a sprite: single-precision twips, rounded half to even to 16 bits.
void Movement::geometryReadsRoundHalfToEven() {
  QFETCH(float, twips);
  QFETCH(int, value);
  // Cast to int so QCOMPARE sees the same type as the int column.
  QCOMPARE(int(twipsToInt16(twips)), value);
  // add16 clamps as well: 32000 + 1000 would be 33000, so the result is 32767; -33000 becomes
  // -32768, and 100 - 130 stays -30 because it is in range. These checks do not use the row, so
  // they repeat for every row.
  QCOMPARE(int(add16(std::int16_t(32000), 1000)), 32767);
  QCOMPARE(int(add16(std::int16_t(-32000), -1000)), -32768);
  QCOMPARE(int(add16(std::int16_t(100), -130)), -30);
}

// Each row gives the timer's name, the starting roachLeft and roachTop, the number of ticks, and
// the expected fields and sprite coordinates after those ticks.
void Movement::wallRules_data() {
  QTest::addColumn<QString>("timer");
  QTest::addColumn<int>("x0");
  QTest::addColumn<int>("y0");
  QTest::addColumn<int>("ticks");
  QTest::addColumn<int>("x");
  QTest::addColumn<int>("y");
  QTest::addColumn<float>("spriteLeft");
  QTest::addColumn<float>("spriteTop");

  // A row that expects L or T for a sprite coordinate asserts that no tick wrote that coordinate.
  const float L = kSpriteLeft, T = kSpriteTop;
  // Straight moves: 130 a tick, only their own coordinate is read and written.
  QTest::newRow("up: 130 steps to 0 and is put back to 100")
      << "tmr上" << 2000 << 130 << 1 << 2000 << 100 << L << 100.f;
  // Straight up is held only when the step ends on 0 or below: 131 - 130 = 1 passes, while 130 -
  // 130 = 0 is put back to 100.
  QTest::newRow("up: 131 steps to 1, which stays") << "tmr上" << 2000 << 131 << 1 << 2000 << 1 << L << 1.f;
  QTest::newRow("up: rests at 100 while the timer ticks")
      << "tmr上" << 2000 << 100 << 3 << 2000 << 100 << L << 100.f;
  QTest::newRow("down: 5780 steps to 5910, put back to 5800")
      << "tmr下" << 2000 << 5780 << 1 << 2000 << 5800 << L << 5800.f;
  QTest::newRow("down: rests at 5800") << "tmr下" << 2000 << 5800 << 3 << 2000 << 5800 << L << 5800.f;
  QTest::newRow("down: a step ending on exactly 5900 stays")
      << "tmr下" << 2000 << 5770 << 1 << 2000 << 5900 << L << 5900.f;
  QTest::newRow("left: 130 steps to 0 and is put back to 100")
      << "tmr左" << 130 << 3000 << 1 << 100 << 3000 << 100.f << T;
  QTest::newRow("left: rests at 100") << "tmr左" << 100 << 3000 << 3 << 100 << 3000 << 100.f << T;
  QTest::newRow("right: free steps of 130") << "tmr右" << 1560 << 4560 << 5 << 2210 << 4560 << 2210.f << T;
  QTest::newRow("right: 10300 steps to 10430, which stays")
      << "tmr右" << 10300 << 3000 << 1 << 10430 << 3000 << 10430.f << T;
  // At 10430 the next step gives 10560, which is past 10500, so it is put back to 10300; a right
  // timer left running against the wall swings between 10300 and 10430.
  QTest::newRow("right: against the wall, back to 10300 on the next tick")
      << "tmr右" << 10300 << 3000 << 2 << 10300 << 3000 << 10300.f << T;
  QTest::newRow("right: against the wall, 10430 again on the third")
      << "tmr右" << 10300 << 3000 << 3 << 10430 << 3000 << 10430.f << T;
  QTest::newRow("right: a step ending on exactly 10500 stays")
      << "tmr右" << 10370 << 3000 << 1 << 10500 << 3000 << 10500.f << T;

  // Diagonal moves: 100 on each axis, both coordinates written.
  QTest::newRow("up-left: free step")
      << "tmr左斜め上" << 5000 << 3000 << 1 << 4900 << 2900 << 4900.f << 2900.f;
  QTest::newRow("up-right: free step")
      << "tmr右斜め上" << 5000 << 3000 << 1 << 5100 << 2900 << 5100.f << 2900.f;
  QTest::newRow("down-left: free step")
      << "tmr左斜め下" << 5000 << 3000 << 1 << 4900 << 3100 << 4900.f << 3100.f;
  QTest::newRow("down-right: free step")
      << "tmr右斜め下" << 5000 << 3000 << 1 << 5100 << 3100 << 5100.f << 3100.f;
  // A diagonal side hit does not keep the step. Up-right from 10400, 3000 ends on 10460, 2950: x
  // is set to 10460 and y moves 50 instead of 100. Each diagonal has its own pair, as the rows
  // below show.
  QTest::newRow("up-right: a step ending on exactly 10500 is corrected")
      << "tmr右斜め上" << 10400 << 3000 << 1 << 10460 << 2950 << 10460.f << 2950.f;
  QTest::newRow("down-right: a step ending on exactly 10500 is corrected")
      << "tmr右斜め下" << 10400 << 3000 << 1 << 10400 << 3060 << 10400.f << 3060.f;
  QTest::newRow("down-left: a step ending on exactly 5900 is corrected")
      << "tmr左斜め下" << 5000 << 5800 << 1 << 4905 << 5800 << 4905.f << 5800.f;
  QTest::newRow("down-right: a step ending on exactly 5900 is corrected")
      << "tmr右斜め下" << 5000 << 5800 << 1 << 5095 << 5800 << 5095.f << 5800.f;
  // Along the bottom each tick pushes y to 5900, which is held back to 5800 while x moves 95: 5000
  // - 3 × 95 = 4715.
  QTest::newRow("down-left along the bottom wall: x falls by 95 a tick")
      << "tmr左斜め下" << 5000 << 5800 << 3 << 4715 << 5800 << 4715.f << 5800.f;
  QTest::newRow("down-right along the bottom wall: x rises by 95 a tick")
      << "tmr右斜め下" << 5000 << 5800 << 3 << 5285 << 5800 << 5285.f << 5800.f;
  QTest::newRow("up-left along the top wall: Top 5, x falls by 60 a tick")
      << "tmr左斜め上" << 5000 << 5 << 3 << 4820 << 5 << 4820.f << 5.f;
  QTest::newRow("up-right along the top wall: Top 50, x rises by 50 a tick")
      << "tmr右斜め上" << 5000 << 50 << 3 << 5150 << 50 << 5150.f << 50.f;
  // The side rule does not also check the bottom, so y walks past 5900: 5800 plus 4 × 50 gives
  // 6000.
  QTest::newRow("down-left down the left wall and off the field: x 100, y +50 a tick")
      << "tmr左斜め下" << 100 << 5800 << 4 << 100 << 6000 << 100.f << 6000.f;
  QTest::newRow("up-right up the right wall and off the field: x 10460, y -50 a tick")
      << "tmr右斜め上" << 10460 << 50 << 3 << 10460 << -100 << 10460.f << -100.f;
  QTest::newRow("up-left up the left wall and off the field: x 10, y -60 a tick")
      << "tmr左斜め上" << 10 << 100 << 3 << 10 << -80 << 10.f << -80.f;
  QTest::newRow("down-right down the right wall and off the field: x 10400, y +60 a tick")
      << "tmr右斜め下" << 10400 << 5800 << 3 << 10400 << 5980 << 10400.f << 5980.f;
  // Down-left from x 290 along the bottom: 195, then 100, then the side rule takes over for good.
  QTest::newRow("down-left into the bottom-left corner: still on the bottom wall")
      << "tmr左斜め下" << 290 << 5800 << 2 << 100 << 5800 << 100.f << 5800.f;
  // Tick 3 starts at x 100 and steps to 0, so the side rule applies. It takes precedence over the
  // bottom rule: x is set to 100 and y goes to 5800 + 50.
  QTest::newRow("down-left in the bottom-left corner: the side rule turns it into a slide, 5850")
      << "tmr左斜め下" << 290 << 5800 << 3 << 100 << 5850 << 100.f << 5850.f;
  QTest::newRow("down-left past the bottom-left corner: 5900")
      << "tmr左斜め下" << 290 << 5800 << 4 << 100 << 5900 << 100.f << 5900.f;
  QTest::newRow("down-left past the bottom-left corner: 5950")
      << "tmr左斜め下" << 290 << 5800 << 5 << 100 << 5950 << 100.f << 5950.f;
  // From 50, 50 both x and y step to -50; only the side correction is made, so x is 10 and y is 50
  // - 60 = -10.
  QTest::newRow("up-left into the top-left corner: the side rule wins, the top is not held")
      << "tmr左斜め上" << 50 << 50 << 1 << 10 << -10 << 10.f << -10.f;
  QTest::newRow("up-right into the top-right corner: the side rule wins, the top is not held")
      << "tmr右斜め上" << 10450 << 50 << 1 << 10460 << 0 << 10460.f << 0.f;
  // Each wall test on its boundary: a step that ends exactly on the wall value, and one that ends one
  // short of it, so that "<=" against "<" (and ">=" against ">") shows.
  QTest::newRow("up: ends on 0, held") << "tmr上" << 2000 << 130 << 1 << 2000 << 100 << L << 100.f;
  QTest::newRow("up: ends on 1, free") << "tmr上" << 2000 << 131 << 1 << 2000 << 1 << L << 1.f;
  // Straight down is held only past 5900, while the diagonal bottom rule holds on 5900 itself.
  // Straight right and the diagonal right side differ at 10500 in the same way.
  QTest::newRow("down: ends on 5900, free") << "tmr下" << 2000 << 5770 << 1 << 2000 << 5900 << L << 5900.f;
  QTest::newRow("down: ends on 5901, held") << "tmr下" << 2000 << 5771 << 1 << 2000 << 5800 << L << 5800.f;
  QTest::newRow("left: ends on 0, held") << "tmr左" << 130 << 3000 << 1 << 100 << 3000 << 100.f << T;
  QTest::newRow("left: ends on 1, free") << "tmr左" << 131 << 3000 << 1 << 1 << 3000 << 1.f << T;
  QTest::newRow("right: ends on 10500, free")
      << "tmr右" << 10370 << 3000 << 1 << 10500 << 3000 << 10500.f << T;
  QTest::newRow("right: ends on 10501, held")
      << "tmr右" << 10371 << 3000 << 1 << 10300 << 3000 << 10300.f << T;
  QTest::newRow("up-left: x ends on 0, side wall")
      << "tmr左斜め上" << 100 << 3000 << 1 << 10 << 2940 << 10.f << 2940.f;
  QTest::newRow("up-left: x ends on 1, free")
      << "tmr左斜め上" << 101 << 3000 << 1 << 1 << 2900 << 1.f << 2900.f;
  QTest::newRow("up-left: y ends on 0, top wall")
      << "tmr左斜め上" << 5000 << 100 << 1 << 4940 << 5 << 4940.f << 5.f;
  QTest::newRow("up-left: y ends on 1, free")
      << "tmr左斜め上" << 5000 << 101 << 1 << 4900 << 1 << 4900.f << 1.f;
  QTest::newRow("up-right: x ends on 10500, side wall")
      << "tmr右斜め上" << 10400 << 3000 << 1 << 10460 << 2950 << 10460.f << 2950.f;
  QTest::newRow("up-right: x ends on 10499, free")
      << "tmr右斜め上" << 10399 << 3000 << 1 << 10499 << 2900 << 10499.f << 2900.f;
  QTest::newRow("up-right: y ends on 0, top wall")
      << "tmr右斜め上" << 5000 << 100 << 1 << 5050 << 50 << 5050.f << 50.f;
  QTest::newRow("up-right: y ends on 1, free")
      << "tmr右斜め上" << 5000 << 101 << 1 << 5100 << 1 << 5100.f << 1.f;
  QTest::newRow("down-left: x ends on 0, side wall")
      << "tmr左斜め下" << 100 << 3000 << 1 << 100 << 3050 << 100.f << 3050.f;
  QTest::newRow("down-left: x ends on 1, free")
      << "tmr左斜め下" << 101 << 3000 << 1 << 1 << 3100 << 1.f << 3100.f;
  QTest::newRow("down-left: y ends on 5900, bottom wall")
      << "tmr左斜め下" << 5000 << 5800 << 1 << 4905 << 5800 << 4905.f << 5800.f;
  QTest::newRow("down-left: y ends on 5899, free")
      << "tmr左斜め下" << 5000 << 5799 << 1 << 4900 << 5899 << 4900.f << 5899.f;
  QTest::newRow("down-right: x ends on 10500, side wall")
      << "tmr右斜め下" << 10400 << 3000 << 1 << 10400 << 3060 << 10400.f << 3060.f;
  QTest::newRow("down-right: x ends on 10499, free")
      << "tmr右斜め下" << 10399 << 3000 << 1 << 10499 << 3100 << 10499.f << 3100.f;
  QTest::newRow("down-right: y ends on 5900, bottom wall")
      << "tmr右斜め下" << 5000 << 5800 << 1 << 5095 << 5800 << 5095.f << 5800.f;
  QTest::newRow("down-right: y ends on 5899, free")
      << "tmr右斜め下" << 5000 << 5799 << 1 << 5100 << 5899 << 5100.f << 5899.f;
}

// Each row runs on its own harness, so no state carries over between rows.
void Movement::wallRules() {
  QFETCH(QString, timer);
  QFETCH(int, x0);
  QFETCH(int, y0);
  QFETCH(int, ticks);
  QFETCH(int, x);
  QFETCH(int, y);
  QFETCH(float, spriteLeft);
  QFETCH(float, spriteTop);

  GameHarness h;
  h.start();
  Form1& f = h.f();
  // This must come after start() and before any dispatch.
  f.tmr殺虫剤->setInterval(0);  // the spray tick would copy the sprite's place into the fields
  // The lookup is by the row's name; the QVERIFY catches a name that matches no timer.
  Timer* t = h.timer(timer);
  QVERIFY(t);
  f.imgゴキブリ->setLeft(kSpriteLeft);
  f.imgゴキブリ->setTop(kSpriteTop);
  h.st().roachLeft = std::int16_t(x0);
  h.st().roachTop = std::int16_t(y0);

  // Each dispatch runs one tick of that timer's event.
  for (int i = 0; i < ticks; ++i) h.forms.dispatch(t->event);

  // The fields are 16-bit, so the expected ints are narrowed to match.
  QCOMPARE(h.st().roachLeft, std::int16_t(x));
  QCOMPARE(h.st().roachTop, std::int16_t(y));
  // Exact float comparison works here because every expected value is a whole number that a float
  // holds exactly.
  QCOMPARE(f.imgゴキブリ->Left(), spriteLeft);
  QCOMPARE(f.imgゴキブリ->Top(), spriteTop);
  // No row may end the game, not even those that leave the field at y 6000 or -100.
  QVERIFY(!h.end.ended());
}

// wallX is the x that the side rule writes for that direction (100, 10400, 10 and 10460, as in
// wallRules). limit is the end of the 16-bit range the slide heads for.
void Movement::diagonalSlideStopsAtTheEdgeOfThe16BitRange_data() {
  QTest::addColumn<QString>("timer");
  QTest::addColumn<int>("wallX");
  QTest::addColumn<int>("limit");

  QTest::newRow("down-left down the left wall") << "tmr左斜め下" << 100 << 32767;
  QTest::newRow("down-right down the right wall") << "tmr右斜め下" << 10400 << 32767;
  QTest::newRow("up-left up the left wall") << "tmr左斜め上" << 10 << -32768;
  QTest::newRow("up-right up the right wall") << "tmr右斜め上" << 10460 << -32768;
}

// A diagonal timer left running against a side wall carries roachTop on without bound. Tens of
// thousands of ticks take it to the end of the 16-bit range: it must come to rest there, without
// wrapping round to the other end and without ending the program, and the spray must still be able
// to read the sprite afterwards.
void Movement::diagonalSlideStopsAtTheEdgeOfThe16BitRange() {
  QFETCH(QString, timer);
  QFETCH(int, wallX);
  QFETCH(int, limit);

  GameHarness h;
  h.start();
  Form1& f = h.f();
  f.tmr殺虫剤->setInterval(0);
  Timer* t = h.timer(timer);
  QVERIFY(t);
  h.st().roachLeft = std::int16_t(wallX);
  h.st().roachTop = 3000;

  // direction is +1 for the down timers. A negative (now - previous) * direction means Top moved
  // backwards, which is how a wrap from 32767 to -32768 would show.
  const int direction = limit > 0 ? 1 : -1;
  int previous = h.st().roachTop;
  // From 3000, a slide of 50 a tick reaches 32767 in about 596 ticks, so most of the 30000 ticks
  // check that Top stays at rest.
  for (int i = 0; i < 30000; ++i) {
    h.forms.dispatch(t->event);
    const int now = h.st().roachTop;
    if ((now - previous) * direction < 0)
      QFAIL(qPrintable(QStringLiteral("tick %1: Top went from %2 back to %3").arg(i).arg(previous).arg(now)));
    previous = now;
  }
  QVERIFY(!h.end.ended());
  // The side rule rewrites x on every tick, so x is still on the wall.
  QCOMPARE(h.st().roachLeft, std::int16_t(wallX));
  // At rest within one step of the end of the range, and staying there.
  QVERIFY2(std::abs(limit - previous) <= 100, qPrintable(QString::number(previous)));
  // One more tick must leave Top where it came to rest.
  h.forms.dispatch(t->event);
  QCOMPARE(int(h.st().roachTop), previous);
  QCOMPARE(f.imgゴキブリ->Left(), float(wallX));
  QCOMPARE(f.imgゴキブリ->Top(), float(previous));

  // The spray reads the far-away sprite and forms its sums without harm.
  const std::int16_t sprayLeftBefore = twipsToInt16(f.img殺虫剤->Left());
  // Turning the timer back on and advancing by one interval lets the spray tick come due.
  f.tmr殺虫剤->setInterval(kSprayInterval);
  h.advance(kSprayInterval);
  QVERIFY(!h.end.ended());
  // The sprite was last written to previous, so the spray's read of it leaves roachTop there.
  QCOMPARE(int(h.st().roachTop), previous);
  QVERIFY(h.st().sprayLeft != sprayLeftBefore);
}

// QTEST_MAIN supplies main(), which builds the application object and runs every test slot; the
// .moc include after it is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(Movement)
#include "tst_movement.moc"
