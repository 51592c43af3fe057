#include <QtTest>
#include <set>

#include "platform/ButtonWidget.h"
#include "platform/Canvas.h"
#include "platform/Fonts.h"
#include "platform/ScreenView.h"
#include "platform/Twips.h"
#include "tests/support/GameHarness.h"

// Start-up and the game screen's layout.
class Startup : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { substituteLayoutFonts(); }

  void greetingComesBeforeTheWindow() {
    GameHarness h;
    bool windowShownDuringGreeting = true;
    h.boxes.script.push_back({kIdOk, [&] { windowShownDuringGreeting = h.f().Visible(); }});
    h.start();
    QCOMPARE(h.boxes.shown.size(), 1);
    QCOMPARE(h.boxes.shown[0].prompt, QStringLiteral("殺虫剤から逃げつつチーズまで目指しましょう"));
    QCOMPARE(h.boxes.shown[0].style, kMsgOk);
    QVERIFY(!windowShownDuringGreeting);
    QVERIFY(h.f().Visible());
    QVERIFY(h.f().view()->isVisible());
    QCOMPARE(h.f().view()->windowTitle(), QStringLiteral("カサリンド"));
    QVERIFY(!h.game.frmやった.isLoaded() && !h.game.frm死.isLoaded());
  }

  void loadSelectsLandSetsCountersAndStartsOnlyTheSpray() {
    GameHarness h;
    h.start();
    Form1& f = h.f();
    QVERIFY(f.opt着陸->Value());
    QVERIFY(!f.opt飛ぶ->Value());
    const GameScreenState& s = h.st();
    QCOMPARE(s.flying, 0);
    for (std::int16_t counter :
         {s.frameOssan, s.frameWalkUp, s.frameWalkDown, s.frameWalkRight, s.frameWalkLeft, s.frameWalkUpRight,
          s.frameWalkDownRight, s.frameWalkUpLeft, s.frameWalkDownLeft, s.frameSprayRight, s.frameSprayLeft})
      QCOMPARE(counter, 1);
    for (std::int16_t counter : {s.frameFlyUp, s.frameFlyRight, s.frameFlyDown, s.frameFlyLeft})
      QCOMPARE(counter, 0);
    QCOMPARE(s.roachLeft, 0);  // the rectangles wait for the first spray tick
    for (CommandButton* b : {f.cmd右斜め上, f.cmd右斜め下, f.cmd左斜め上, f.cmd左斜め下})
      QVERIFY(b->Visible());
    for (Control* c : f.controls()) {
      if (c->kind() != ControlKind::Timer) continue;
      auto* t = static_cast<Timer*>(c);
      QVERIFY(t->Enabled());
      QCOMPARE(t->Interval(), t == f.tmr殺虫剤 ? 100 : 0);
    }
    h.advance(99);
    QCOMPARE(h.st().roachLeft, 0);
    h.advance(1);
    QCOMPARE(h.st().roachLeft, 1560);  // the first spray tick
    QCOMPARE(f.imgゴキブリ->Left(), 1560.0f);
    QCOMPARE(f.imgおっさん->Picture(), layoutPicture(QStringLiteral("oldman")));
  }

  void cheesesAndTaunt() {
    GameHarness h;
    h.start();
    Form1& f = h.f();
    QVERIFY(f.imgチーズ2->Visible());
    QVERIFY(!f.imgチーズ->Visible());
    QVERIFY(!f.lblこんちくしょ->Visible());
    QCOMPARE(f.imgチーズ->Width(), 1275.0f);
    QCOMPARE(f.imgチーズ->Height(), 1155.0f);
    QCOMPARE(f.imgチーズ2->Width(), 1275.0f);
    QCOMPARE(f.imgチーズ2->Height(), 1155.0f);
  }

  void everyImageHasTheSizeOfItsPicture() {
    GameHarness h;
    h.start();
    for (const auto& row : Form1::layout()) {
      if (row.kind != ControlKind::Image) continue;
      const QImage picture = layoutPicture(QString::fromUtf8(row.picture));
      QCOMPARE(picture.width() * kTwipsPerPixel, row.width);
      QCOMPARE(picture.height() * kTwipsPerPixel, row.height);
    }
  }

  void wallRingHoldsOneTileInEachBorderCell() {
    GameHarness h;
    h.start();
    std::set<std::pair<int, int>> cells;
    int expectedElement = 151;
    for (Control* c : h.f().controls()) {
      if (!c->name().startsWith(QStringLiteral("img壁"))) continue;
      QCOMPARE(c->name(), QStringLiteral("img壁(%1)").arg(expectedElement--));
      QCOMPARE(c->Width(), 255.0f);
      QCOMPARE(c->Height(), 255.0f);
      QCOMPARE(int(c->Left()) % 240, 0);
      QCOMPARE(int(c->Top()) % 240, 0);
      cells.insert({int(c->Left()) / 240, int(c->Top()) / 240});
    }
    QCOMPARE(expectedElement, -1);
    QCOMPARE(cells.size(), size_t(152));
    for (const auto& [column, row] : cells) QVERIFY(column == 0 || column == 48 || row == 0 || row == 28);
    // A few cells named by the rule.
    QCOMPARE(Form1::wallCell(151), std::make_pair(0, 0));
    QCOMPARE(Form1::wallCell(31), std::make_pair(4, 28));
    QCOMPARE(Form1::wallCell(74), std::make_pair(48, 28));
    QCOMPARE(Form1::wallCell(102), std::make_pair(48, 0));
    QCOMPARE(Form1::wallCell(7), std::make_pair(0, 24));
    QCOMPARE(Form1::wallCell(30), std::make_pair(38, 28));
  }

  void firstFocusIsTabPositionZeroAndEnterClicksIt() {
    GameHarness h;
    h.start();
    Form1& f = h.f();
    ScreenView* view = f.view();
    QCOMPARE(view->focusWidget(), view->buttonFor(f.cmd右斜め下));
    QTest::keyClick(view->focusWidget(), Qt::Key_Return);
    QVERIFY(f.tmr右斜め下->Enabled());
    QCOMPARE(f.tmr右斜め下->Interval(), 50);
    QCOMPARE(f.tmrおっさん->Interval(), 200);
  }

  void enterOnAnOptionButtonClicksTheDefaultButton() {
    GameHarness h;
    h.start();
    Form1& f = h.f();
    h.click(f.cmd右);
    QCOMPARE(f.tmrゴキブリ右->Interval(), 100);
    QTest::keyClick(f.view()->buttonFor(f.opt飛ぶ), Qt::Key_Return);
    QCOMPARE(f.tmrゴキブリ右->Interval(), 0);  // 止まる stopped the walk
    QVERIFY(!f.tmr右->Enabled());
  }

  void tabFollowsTabPositions() {
    GameHarness h;
    h.start();
    Form1& f = h.f();
    ScreenView* view = f.view();
    const QList<CommandButton*> order{f.cmd右斜め下, f.cmd下,       f.cmd左斜め下, f.cmd右,       f.cmd止まる,
                                      f.cmd左,       f.cmd右斜め上, f.cmd上,       f.cmd左斜め上, f.cmdEnd};
    for (int i = 1; i < order.size(); ++i)
      QCOMPARE(view->buttonFor(order[i - 1])->nextInFocusChain(), view->buttonFor(order[i]));
  }

  // Earlier controls are drawn on top: the wall over the cockroach, the decoy over every sprite.
  void stackingFollowsControlOrder() {
    GameHarness h;
    h.start();
    Form1& f = h.f();
    f.imgゴキブリ->setLeft(0);
    f.imgゴキブリ->setTop(0);
    f.img殺虫剤->setLeft(10080);
    f.img殺虫剤->setTop(480);
    QImage shot = f.view()->canvas()->grab().toImage();
    const QImage wall = layoutPicture(QStringLiteral("wall"));
    const QImage cheese = layoutPicture(QStringLiteral("cheese"));
    QCOMPARE(shot.pixelColor(5, 5), wall.pixelColor(5, 5));
    QCOMPARE(shot.pixelColor(672 + 42, 32 + 38), cheese.pixelColor(42, 38));
    f.imgゴキブリ->setLeft(10080);
    f.imgゴキブリ->setTop(480);
    shot = f.view()->canvas()->grab().toImage();
    QCOMPARE(shot.pixelColor(672 + 42, 32 + 38), cheese.pixelColor(42, 38));
  }
};

QTEST_MAIN(Startup)
#include "tst_startup.moc"
