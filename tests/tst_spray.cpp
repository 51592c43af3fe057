#include <QTemporaryDir>
#include <QtTest>

#include "game/CornerHitTest.h"
#include "headless/GameHarness.h"
#include "tests/support/DataFolder.h"

// The spray tick: the chase, the frames and pace, and the hit tests.
class SprayChase : public QObject {
  Q_OBJECT

 private slots:
  void cornerHitTest_data() {
    QTest::addColumn<int>("L");
    QTest::addColumn<int>("W");
    QTest::addColumn<int>("T");
    QTest::addColumn<int>("H");
    QTest::addColumn<bool>("hit");
    // The target is always left 1000, width 1000, top 1000, height 1000: right 2000, bottom 2000.
    QTest::newRow("identical rectangles") << 1000 << 1000 << 1000 << 1000 << false;
    QTest::newRow("touching the left edge") << 500 << 500 << 1200 << 500 << false;
    QTest::newRow("touching the right edge") << 2000 << 500 << 1200 << 500 << false;
    QTest::newRow("touching the top edge") << 1200 << 500 << 500 << 500 << false;
    QTest::newRow("touching the bottom edge") << 1200 << 500 << 2000 << 500 << false;
    QTest::newRow("1: bottom-right corner inside") << 800 << 400 << 800 << 400 << true;
    QTest::newRow("2: top-right corner inside") << 800 << 400 << 1800 << 400 << true;
    QTest::newRow("3: bottom-left corner inside") << 1800 << 400 << 800 << 400 << true;
    QTest::newRow("4: top-left corner inside") << 1800 << 400 << 1800 << 400 << true;
    QTest::newRow("5: tops level, right edge within") << 500 << 1000 << 1000 << 1500 << true;
    QTest::newRow("6: tops level, left edge within, reaching far below")
        << 1500 << 1000 << 1000 << 4000 << true;
    QTest::newRow("7: lefts level, bottom edge within") << 1000 << 1500 << 500 << 1000 << true;
    QTest::newRow("8: lefts level, top edge within (level left edges)")
        << 1000 << 1500 << 1500 << 1000 << true;
    QTest::newRow("level right edges do not count") << 500 << 1500 << 1500 << 1000 << false;
    QTest::newRow("bottoms level reaching above do not count") << 1500 << 1000 << -2000 << 4000 << false;
    QTest::newRow("corner exactly on the right edge") << 2000 << 500 << 1500 << 500 << false;
    QTest::newRow("target inside the cockroach") << 500 << 2000 << 500 << 2000 << false;
    QTest::newRow("target inside, sharing the top-left corner") << 1000 << 2000 << 1000 << 2000 << false;
    QTest::newRow("smaller, sharing the top-left corner") << 1000 << 500 << 1000 << 500 << true;
    QTest::newRow("crossing like a plus sign") << 1200 << 600 << 500 << 2000 << false;
  }

  void cornerHitTest() {
    QFETCH(int, L);
    QFETCH(int, W);
    QFETCH(int, T);
    QFETCH(int, H);
    QFETCH(bool, hit);
    const Rect16 roach{std::int16_t(L), std::int16_t(W), std::int16_t(T), std::int16_t(H)};
    const Rect16 target{1000, 1000, 1000, 1000};
    QCOMPARE(CornerHitTest(roach, target), hit ? std::int16_t(-1) : std::int16_t(0));
  }

  void cornerHitTestSumsSaturateAtTheEdgeOfTheRange() {
    const Rect16 roach{32000, 1275, 32000, 1155};
    const Rect16 target{31000, 1935, 31000, 1185};
    QCOMPARE(CornerHitTest(roach, target), std::int16_t(-1));
  }

  void chase_data() {
    QTest::addColumn<int>("dx");  // the cockroach's corner from the spray's, in twips
    QTest::addColumn<int>("dy");
    QTest::addColumn<int>("stepX");
    QTest::addColumn<int>("stepY");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<int>("interval");
    QTest::newRow("up and left") << -2000 << -2000 << -50 << -50 << "kinl1.bmp" << kSprayInterval;
    QTest::newRow("down and left") << -2000 << 2000 << -50 << 50 << "kinl1.bmp" << kSprayInterval;
    QTest::newRow("up and right") << 2000 << -2000 << 50 << -50 << "kinr1.bmp" << kSprayFastInterval;
    QTest::newRow("down and right") << 2000 << 2000 << 50 << 50 << "kinr1.bmp" << kSprayFastInterval;
    QTest::newRow("one twip left, below") << -1 << 2000 << -50 << 50 << "kinl1.bmp" << kSprayInterval;
    QTest::newRow("one twip right, above") << 1 << -2000 << 50 << -50 << "kinr1.bmp" << kSprayFastInterval;
    QTest::newRow("one twip above, left") << -2000 << -1 << -50 << -50 << "kinl1.bmp" << kSprayInterval;
    QTest::newRow("one twip below, right") << 2000 << 1 << 50 << 50 << "kinr1.bmp" << kSprayFastInterval;
    QTest::newRow("lefts level, above: no step, turned right and fast")
        << 0 << -2000 << 0 << 0 << "kinr1.bmp" << kSprayFastInterval;
    QTest::newRow("lefts level, below: no step, turned right and fast")
        << 0 << 2000 << 0 << 0 << "kinr1.bmp" << kSprayFastInterval;
    QTest::newRow("tops level, left: no step") << -2000 << 0 << 0 << 0 << "kinl1.bmp" << kSprayInterval;
    QTest::newRow("tops level, right: no step") << 2000 << 0 << 0 << 0 << "kinr1.bmp" << kSprayFastInterval;
  }

  // One tick of the chase: the spray steps 50 twips on each axis towards the cockroach's corner, or
  // not at all when the corners are level on either axis; it looks left while the cockroach is left of
  // it, and once the cockroach is level with it or right of it, it turns right and ticks faster.
  void chase() {
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(int, stepX);
    QFETCH(int, stepY);
    QFETCH(QString, frame);
    QFETCH(int, interval);
    GameHarness h;
    h.start();
    Form1& f = h.f();
    f.img殺虫剤->setLeft(5000);
    f.img殺虫剤->setTop(3000);
    f.imgゴキブリ->setLeft(float(5000 + dx));
    f.imgゴキブリ->setTop(float(3000 + dy));
    h.advance(kSprayInterval);
    QCOMPARE(f.img殺虫剤->Left(), float(5000 + stepX));
    QCOMPARE(f.img殺虫剤->Top(), float(3000 + stepY));
    QCOMPARE(h.st().sprayLeft, std::int16_t(5000 + stepX));
    QCOMPARE(h.st().sprayTop, std::int16_t(3000 + stepY));
    QCOMPARE(f.img殺虫剤->Picture(), builtFrame(frame));
    QCOMPARE(f.tmr殺虫剤->Interval(), interval);
    QVERIFY(f.Visible());
    // The next tick comes one Interval later.
    const int frames = h.st().frameSprayLeft + h.st().frameSprayRight;
    h.advance(interval - 1);
    QCOMPARE(h.st().frameSprayLeft + h.st().frameSprayRight, frames);
    h.advance(1);
    QVERIFY(h.st().frameSprayLeft + h.st().frameSprayRight != frames);
  }

  void sprayStartsOnTheLeftFramesAtTheNormalIntervalAndStepsTowardsTheCockroach() {
    GameHarness h;
    h.start();
    Form1& f = h.f();
    h.advance(kSprayInterval);
    QCOMPARE(f.img殺虫剤->Picture(), builtFrame("kinl1.bmp"));
    QCOMPARE(h.st().frameSprayLeft, 2);
    QCOMPARE(f.tmr殺虫剤->Interval(), kSprayInterval);
    QCOMPARE(f.img殺虫剤->Left(), 7030.0f);  // the cockroach is down and to the left
    QCOMPARE(f.img殺虫剤->Top(), 3050.0f);
    h.advance(kSprayInterval);
    QCOMPARE(f.img殺虫剤->Picture(), builtFrame("kinl2.bmp"));
    h.advance(kSprayInterval);
    QCOMPARE(f.img殺虫剤->Picture(), builtFrame("kinl1.bmp"));
    QCOMPARE(f.img殺虫剤->Left(), 6930.0f);
    QCOMPARE(f.img殺虫剤->Top(), 3150.0f);
  }

  // The rule the two intervals keep, whatever their values: the chase starts at the normal one and,
  // once the cockroach is level with the spray, goes on faster for good.
  void levelWithTheSprayItTurnsSpeedsUpAndStaysFast() {
    QVERIFY2(kSprayFastInterval > 0 && kSprayFastInterval < kSprayInterval,
             qPrintable(QStringLiteral("the spray's faster interval (%1 ms) must be shorter than its normal "
                                       "one (%2 ms) and above 0 (game/Form1Spray.cpp)")
                            .arg(kSprayFastInterval)
                            .arg(kSprayInterval)));
    GameHarness h;
    h.start();
    Form1& f = h.f();
    QCOMPARE(f.tmr殺虫剤->Interval(), kSprayInterval);
    f.imgゴキブリ->setLeft(7080);  // level with the spray on the x axis
    h.advance(kSprayInterval);
    QCOMPARE(f.img殺虫剤->Picture(), builtFrame("kinr1.bmp"));
    QCOMPARE(f.tmr殺虫剤->Interval(), kSprayFastInterval);
    QCOMPARE(f.img殺虫剤->Left(), 7080.0f);  // no step on either axis
    QCOMPARE(f.img殺虫剤->Top(), 3000.0f);
    f.imgゴキブリ->setLeft(1560);  // back to its left
    h.advance(kSprayFastInterval);
    QCOMPARE(f.img殺虫剤->Picture(), builtFrame("kinl1.bmp"));
    QCOMPARE(f.tmr殺虫剤->Interval(), kSprayFastInterval);
    h.advance(kSprayFastInterval);
    QCOMPARE(f.img殺虫剤->Picture(), builtFrame("kinl2.bmp"));
    QCOMPARE(h.st().frameSprayRight, 2);  // each side keeps its own frames
  }

  void hitTestsUseTheSprayAsReadAtTheStartOfTheTick() {
    CopiedData dir;
    QVERIFY(dir.copied());
    QImage big(300, 200, QImage::Format_RGB888);
    big.fill(Qt::red);
    QFile::remove(dir.frame("kinr1.bmp"));
    QVERIFY(big.save(dir.frame("kinr1.bmp"), "BMP"));
    GameHarness h(dir.path());
    h.start();
    Form1& f = h.f();
    // Right of the layout-size spray after its step (right edge 9065), inside the big picture.
    f.imgゴキブリ->setLeft(9100);
    f.imgゴキブリ->setTop(3500);
    h.advance(kSprayInterval);
    QCOMPARE(f.img殺虫剤->Width(), 4500.0f);
    QCOMPARE(h.st().sprayWidth, 1935);
    QVERIFY(f.imgゴキブリ->Visible());
    h.advance(kSprayFastInterval);
    QCOMPARE(h.st().sprayWidth, 4500);
    QVERIFY(!f.imgゴキブリ->Visible());
    QVERIFY(h.game.frm死.Visible());
  }

  void decoyRevealsTheRealCheeseAndTheTaunt() {
    GameHarness h;
    h.start();
    Form1& f = h.f();
    f.imgゴキブリ->setLeft(1000);  // on the hidden real cheese first: nothing happens
    f.imgゴキブリ->setTop(5500);
    h.advance(kSprayInterval);
    QVERIFY(f.imgチーズ2->Visible());
    QVERIFY(!h.game.frmやった.isLoaded());
    f.imgゴキブリ->setLeft(9500);
    f.imgゴキブリ->setTop(1000);
    h.advance(kSprayInterval);
    QVERIFY(!f.imgチーズ2->Visible());
    QVERIFY(f.imgチーズ->Visible());
    QVERIFY(f.lblこんちくしょ->Visible());
    QCOMPARE(f.lblこんちくしょ->Caption(), QStringLiteral("こんちくしょ～"));
    QVERIFY(f.Visible());
  }
};

QTEST_MAIN(SprayChase)
#include "tst_spray.moc"
