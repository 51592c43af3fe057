#include <QtTest>
#include <cstring>

#include "headless/GameHarness.h"
#include "platform/view/ButtonWidget.h"
#include "platform/view/ScreenView.h"
#include "tests/support/DataFolder.h"
#include "tests/support/WhatHappened.h"

// Whole games from start-up, the hand-overs between the three screens, the menus and quitting.
class ScreenFlow : public QObject {
  Q_OBJECT

  static const QString kGreeting;

  // Clicks a pad button and lets the game run for a while, or until the game screen goes.
  static void walk(GameHarness& h, CommandButton* button, int ms) {
    QVERIFY2(h.click(button),
             qPrintable(button->name() + QStringLiteral(" cannot be clicked: ") + whatHappened(h)));
    for (int t = 0; t < ms && h.f().Visible(); t += 10) h.advance(10);
  }

  // With the decoy taken, puts the cockroach on the real cheese and the spray onto the cockroach, and
  // lets the spray tick.
  static void loseAndWinInTheNextTick(GameHarness& h) {
    Form1& f = h.f();
    f.imgチーズ2->setVisible(false);  // the decoy was taken
    f.imgチーズ->setVisible(true);
    f.imgゴキブリ->setLeft(400);
    f.imgゴキブリ->setTop(5450);
    f.img殺虫剤->setLeft(300);
    f.img殺虫剤->setTop(5000);
    h.advance(kSprayInterval);
  }

 private slots:
  void wholeGameWonThenPlayedAgain() {
    GameHarness h;
    h.start();
    Form1& f = h.f();
    h.advance(kSprayInterval);
    // Lure the spray down to the bottom left, run up and across the top to the decoy, then down the
    // right side and along the bottom to the real cheese, too fast for the spray to cut the corner.
    walk(h, f.cmd下, 500);
    walk(h, f.cmd止まる, 3500);
    walk(h, f.cmd上, 2300);
    walk(h, f.cmd右, 3000);
    QVERIFY2(f.Visible(), qPrintable(QStringLiteral("on the way to the decoy ") + whatHappened(h)));
    QVERIFY(!f.imgチーズ2->Visible());
    QVERIFY(f.imgチーズ->Visible());
    QVERIFY(f.lblこんちくしょ->Visible());
    QCOMPARE(f.tmr殺虫剤->Interval(), kSprayFastInterval);
    walk(h, f.cmd下, 2000);
    walk(h, f.cmd左, 3500);
    QVERIFY2(!h.game.frm死.isLoaded() && h.game.frmやった.Visible(),
             qPrintable(QStringLiteral("on the way to the cheese ") + whatHappened(h)));
    QVERIFY(!f.Visible() && f.isLoaded());
    QVERIFY(!f.imgゴキブリ->Visible());
    QCOMPARE(f.tmr殺虫剤->Interval(), 0);
    QCOMPARE(f.tmrおっさん->Interval(), 0);
    // The hidden game goes on walking until it is unloaded.
    const std::int16_t top = h.st().roachTop, left = h.st().roachLeft;
    WinScreen& win = h.game.frmやった;
    h.advance(150);
    QVERIFY(h.st().roachTop != top || h.st().roachLeft != left);
    QCOMPARE(win.imgゴキモグ->Picture(), builtFrame("gokil1.bmp"));
    QCOMPARE(win.state.frameMunch, 2);  // 1, 2, 1 shown in 150 ms
    QCOMPARE(win.imgもしゃ->Picture(), builtFrame("mosya1.bmp"));
    QCOMPARE(win.state.frameMosya, 2);
    QCOMPARE(ScreenView::of(win)->focusWidget(), ScreenView::of(win)->buttonFor(win.cmdおしまい));

    QVERIFY(h.click(win.cmdもう一回2));
    QCOMPARE(h.boxes.prompts(), (QList<QString>{kGreeting, kGreeting}));
    QVERIFY(!win.isLoaded());
    QVERIFY(f.Visible());
    QCOMPARE(f.imgゴキブリ->Left(), 1560.0f);
    QVERIFY(f.imgゴキブリ->Visible());
    QVERIFY(f.imgチーズ2->Visible());
    QVERIFY(!f.imgチーズ->Visible());
    QCOMPARE(f.tmr殺虫剤->Interval(), kSprayInterval);
    for (Timer* t : {f.tmr左斜め下, f.tmrゴキブリ左下, f.tmrおっさん}) QCOMPARE(t->Interval(), 0);
    QVERIFY(!h.end.ended());
  }

  void wholeGameLostThenTheEnd() {
    GameHarness h;
    h.start();
    Form1& f = h.f();
    QVERIFY(h.click(f.cmd右));
    for (int i = 0; i < 1000 && f.Visible(); ++i) h.advance(10);
    LoseScreen& lose = h.game.frm死;
    QVERIFY2(lose.Visible(), qPrintable(QStringLiteral("walking right into the spray ") + whatHappened(h)));
    QVERIFY(!h.game.frmやった.isLoaded());
    QVERIFY(!f.Visible() && !f.imgゴキブリ->Visible());
    QCOMPARE(f.tmr殺虫剤->Interval(), 0);
    QCOMPARE(f.tmrおっさん->Interval(), 200);  // a loss leaves the old man running
    h.advance(100);
    QCOMPARE(lose.img殺した->Picture(), builtFrame("kinl1.bmp"));
    QCOMPARE(lose.imgしめしめ->Picture(), builtFrame("empid1.bmp"));
    QCOMPARE(lose.state.frameSpray, 2);
    QCOMPARE(lose.state.frameOssan, 2);
    h.advance(400);
    // The fifth tick shows the fifth frame of each round, counted round as many frames as the list gives.
    const auto fifth = [](const FramePictureSet& set) {
      return builtFrame(frameFile(set, 4 % set.frames + 1));
    };
    QCOMPARE(lose.img殺した->Picture(), fifth(framePictures::kinl));
    QCOMPARE(lose.imgしめしめ->Picture(), fifth(framePictures::empid));
    QCOMPARE(ScreenView::of(lose)->focusWidget(), ScreenView::of(lose)->buttonFor(lose.cmdEnd));
    QVERIFY(h.click(lose.cmdEnd));
    QVERIFY(h.end.ended());
    QCOMPARE(h.end.exitCode(), 0);
    QVERIFY(!f.isLoaded() && !lose.isLoaded());
  }

  void restartAfterASpedUpLossRestoresTheGameAndTheResultScreenStartsAfresh() {
    GameHarness h;
    h.start();
    Form1& f = h.f();
    f.imgゴキブリ->setLeft(9000);  // right of the spray: the faster interval
    h.advance(kSprayInterval);
    QCOMPARE(f.tmr殺虫剤->Interval(), kSprayFastInterval);
    QVERIFY(h.click(f.cmd左));
    f.imgゴキブリ->setTop(3350);  // walking left into the spray
    h.advance(kSprayFastInterval);
    LoseScreen& lose = h.game.frm死;
    QVERIFY(lose.Visible());
    const std::int16_t left = h.st().roachLeft;
    h.advance(300);
    QCOMPARE(h.st().roachLeft, std::int16_t(left - 6 * 130));  // the hidden game walks on
    QCOMPARE(lose.state.frameSpray, 2);
    QVERIFY(h.click(lose.cmdもう一回));
    QCOMPARE(h.boxes.prompts().size(), 2);
    QVERIFY(!lose.isLoaded());
    QCOMPARE(f.tmr殺虫剤->Interval(), kSprayInterval);
    QCOMPARE(f.tmr左->Interval(), 0);
    QCOMPARE(f.tmrゴキブリ左->Interval(), 0);
    QCOMPARE(f.imgゴキブリ->Left(), 1560.0f);
    QCOMPARE(h.st().flying, 0);
    // A second loss starts the lose screen at frame 1 again.
    h.standOnTheSpray();
    h.advance(kSprayInterval);
    QVERIFY(lose.Visible());
    QCOMPARE(lose.state.frameSpray, 1);
    h.advance(100);
    QCOMPARE(lose.img殺した->Picture(), builtFrame("kinl1.bmp"));
  }

  void lostAndWonInOneTick() {
    GameHarness h;
    h.start();
    Form1& f = h.f();
    loseAndWinInTheNextTick(h);
    LoseScreen& lose = h.game.frm死;
    WinScreen& win = h.game.frmやった;
    QVERIFY(lose.Visible() && win.Visible());
    QVERIFY(!f.Visible());
    // もう一回 on the win screen: a new game beside the lose screen, whose animation goes on.
    h.advance(200);
    const std::int16_t frame = lose.state.frameOssan;
    QVERIFY(h.click(win.cmdもう一回2));
    QVERIFY(f.Visible() && !win.isLoaded() && lose.Visible());
    h.advance(100);
    QCOMPARE(lose.state.frameOssan, std::int16_t(frame % 4 + 1));
    // The lose screen's もう一回 replaces the new game with another; おしまい then ends it all.
    QVERIFY(h.click(lose.cmdもう一回));
    QCOMPARE(h.boxes.prompts().size(), 3);
    QVERIFY(f.Visible() && !lose.isLoaded());
    QVERIFY(!h.end.ended());
  }

  void lostAndWonThenTheEndFromTheLoseScreenKeepsTheWinScreen() {
    GameHarness h;
    h.start();
    loseAndWinInTheNextTick(h);
    QVERIFY(h.click(h.game.frm死.cmdEnd));
    QVERIFY(!h.end.ended());
    QVERIFY(h.game.frmやった.Visible());
    QVERIFY(h.click(h.game.frmやった.cmdおしまい));
    QVERIFY(h.end.ended());
  }

  void quitButtonAsksFourTimes_data() {
    QTest::addColumn<int>("oks");
    QTest::newRow("cancel at やめる？") << 0;
    QTest::newRow("cancel at やだ！") << 1;
    QTest::newRow("cancel at いーやだー") << 2;
    QTest::newRow("cancel at わいの負けや") << 3;
    QTest::newRow("four OKs quit") << 4;
  }

  // Each question comes only after an OK to the one before; a Cancel anywhere leaves the game as it was.
  void quitButtonAsksFourTimes() {
    QFETCH(int, oks);
    GameHarness h;
    h.start();
    for (int i = 0; i < oks; ++i) h.boxes.script.push_back({kIdOk, nullptr});
    h.boxes.script.push_back({kIdCancel, nullptr});
    QVERIFY(h.click(h.f().cmdEnd));
    const QList<QString> questions{"やめる？", "やだ！", "いーやだー", "わいの負けや"};
    QCOMPARE(h.boxes.prompts().mid(1), questions.mid(0, std::min(oks + 1, 4)));
    for (int i = 1; i < h.boxes.shown.size(); ++i) QCOMPARE(h.boxes.shown[i].style, kMsgOkCancelCritical);
    QCOMPARE(h.end.ended(), oks == 4);
    QCOMPARE(h.f().isLoaded(), oks < 4);
    if (oks == 4) {
      QCOMPARE(h.end.exitCode(), 0);
      return;
    }
    QVERIFY(h.f().Visible());
    QCOMPARE(h.f().tmr殺虫剤->Interval(), kSprayInterval);
    h.advance(kSprayInterval);
    QCOMPARE(h.f().img殺虫剤->Left(), 7030.f);  // the game goes on
  }

  void aResultWhileAQuitBoxIsOpen_data() {
    QTest::addColumn<bool>("win");
    QTest::addColumn<int>("lastAnswer");
    QTest::newRow("a loss, then four OKs quit and take the lose screen too") << false << kIdOk;
    QTest::newRow("a loss, then a Cancel keeps the lose screen") << false << kIdCancel;
    QTest::newRow("a win, then four OKs quit and take the win screen too") << true << kIdOk;
    QTest::newRow("a win, then a Cancel keeps the win screen") << true << kIdCancel;
  }

  // Timers tick while a quit box is open, so the game can end behind it; the quit that follows four OKs
  // unloads every loaded screen.
  void aResultWhileAQuitBoxIsOpen() {
    QFETCH(bool, win);
    QFETCH(int, lastAnswer);
    GameHarness h;
    h.start();
    if (win)
      h.standOnTheRealCheese();
    else
      h.standOnTheSpray();
    h.boxes.script.push_back({kIdOk, [&h] { h.advance(kSprayInterval); }});
    h.boxes.script.push_back({kIdOk, nullptr});
    h.boxes.script.push_back({kIdOk, nullptr});
    h.boxes.script.push_back({lastAnswer, nullptr});
    QVERIFY(h.click(h.f().cmdEnd));
    Screen& result = win ? static_cast<Screen&>(h.game.frmやった) : h.game.frm死;
    Screen& other = win ? static_cast<Screen&>(h.game.frm死) : h.game.frmやった;
    QCOMPARE(h.end.ended(), lastAnswer == kIdOk);
    QCOMPARE(result.Visible(), lastAnswer == kIdCancel);
    QCOMPARE(result.isLoaded(), lastAnswer == kIdCancel);
    QCOMPARE(h.f().isLoaded(), lastAnswer == kIdCancel);
    QVERIFY(!h.f().Visible());
    QVERIFY(!other.isLoaded());
  }

  void theEndAfterAPlainWin() {
    GameHarness h;
    h.start();
    h.standOnTheRealCheese();
    h.advance(kSprayInterval);
    WinScreen& win = h.game.frmやった;
    QVERIFY(win.Visible());
    QVERIFY(!h.game.frm死.isLoaded());
    QVERIFY(h.f().isLoaded() && !h.f().Visible());
    QVERIFY(h.click(win.cmdおしまい));
    QVERIFY(!win.isLoaded());
    QVERIFY(!h.f().isLoaded());
    QVERIFY(h.end.ended());
    QCOMPARE(h.end.exitCode(), 0);
  }

  // A restart makes the controls afresh and runs the load again on the kept record: what the load does
  // not write keeps the last game's values until the first spray tick, and nothing ticks while the
  // greeting is open.
  void restartKeepsWhatTheLoadDoesNotWrite() {
    GameHarness h;
    h.start();
    Form1& f = h.f();
    h.advance(kSprayInterval);
    QVERIFY(h.click(f.opt飛ぶ));
    QVERIFY(h.click(f.cmd右));  // into the spray
    for (int i = 0; i < 300 && !h.game.frm死.Visible(); ++i) h.advance(10);
    QVERIFY(h.game.frm死.Visible());
    h.advance(30);  // the hidden game flies on
    const GameScreenState last = h.st();
    QVERIFY(last.roachLeft > 1560);
    QCOMPARE(last.flying, std::int16_t(-1));

    GameScreenState duringGreeting{};
    h.boxes.script.push_back({kIdOk, [&] {
                                h.advance(1000);
                                duringGreeting = h.st();
                              }});
    QVERIFY(h.click(h.game.frm死.cmdもう一回));
    QVERIFY(std::memcmp(&duringGreeting, &last, sizeof last) == 0);  // nothing ticked
    const GameScreenState& s = h.st();
    QCOMPARE(s.roachLeft, last.roachLeft);
    QCOMPARE(s.roachTop, last.roachTop);
    QCOMPARE(s.roachWidth, last.roachWidth);
    QCOMPARE(s.roachHeight, last.roachHeight);
    QCOMPARE(s.sprayLeft, last.sprayLeft);
    QCOMPARE(s.sprayTop, last.sprayTop);
    QCOMPARE(s.sprayWidth, last.sprayWidth);
    QCOMPARE(s.sprayHeight, last.sprayHeight);
    QCOMPARE(s.cheeseLeft, last.cheeseLeft);
    QCOMPARE(s.cheese2Top, last.cheese2Top);
    QCOMPARE(s.flying, std::int16_t(0));
    QCOMPARE(s.frameFlyUp, std::int16_t(0));
    QCOMPARE(s.frameWalkUp, std::int16_t(1));
    QCOMPARE(s.frameOssan, std::int16_t(1));
    QCOMPARE(f.imgゴキブリ->Left(), 1560.f);  // the sprite is back at its place, the field is not
    h.advance(kSprayInterval);
    QCOMPARE(s.roachLeft, std::int16_t(1560));
  }

  void menuQuitEndsAtOnceWithoutABox() {
    GameHarness h;
    h.start();
    QVERIFY(h.click(h.f().IDMEnd));
    QCOMPARE(h.boxes.shown.size(), 1);  // only the greeting
    QVERIFY(h.end.ended());
  }

  void cheatFreezesTheSprayAndRestoresItAtTheNormalInterval() {
    GameHarness h;
    h.start();
    Form1& f = h.f();
    f.imgゴキブリ->setLeft(9000);
    h.advance(kSprayInterval);
    QCOMPARE(f.tmr殺虫剤->Interval(), kSprayFastInterval);
    QVERIFY(h.click(f.IDMstop));
    QCOMPARE(f.tmr殺虫剤->Interval(), 0);
    QVERIFY(f.tmr殺虫剤->Enabled());
    h.standOnTheSpray();
    h.advance(1000);
    QVERIFY(f.Visible() && !h.game.frm死.isLoaded());
    QVERIFY(h.click(f.IDMmoto));
    QCOMPARE(f.tmr殺虫剤->Interval(), kSprayInterval);
    h.advance(kSprayInterval - 1);
    QVERIFY(f.Visible());
    h.advance(1);
    QVERIFY(h.game.frm死.Visible());
  }

  void closeBoxes_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("closed");
    QTest::addColumn<bool>("ends");
    QTest::newRow("the game screen's quits at once") << "playing"
                                                     << "Form1" << true;
    QTest::newRow("the lose screen's takes the hidden game along") << "lost"
                                                                   << "frm死" << true;
    QTest::newRow("the win screen's takes the hidden game along") << "won"
                                                                  << "frmやった" << true;
    QTest::newRow("lost and won: the lose screen's leaves the win screen") << "both"
                                                                           << "frm死" << false;
    QTest::newRow("lost and won: the win screen's leaves the lose screen") << "both"
                                                                           << "frmやった" << false;
  }

  void closeBoxes() {
    QFETCH(QString, situation);
    QFETCH(QString, closed);
    QFETCH(bool, ends);
    GameHarness h;
    h.start();
    if (situation == QLatin1String("lost")) {
      h.standOnTheSpray();
      h.advance(kSprayInterval);
    } else if (situation == QLatin1String("won")) {
      h.standOnTheRealCheese();
      h.advance(kSprayInterval);
    } else if (situation == QLatin1String("both")) {
      loseAndWinInTheNextTick(h);
    }
    Screen* screens[] = {&h.f(), &h.game.frm死, &h.game.frmやった};
    Screen* target = nullptr;
    for (Screen* screen : screens)
      if (screen->name() == closed) target = screen;
    QVERIFY(target && target->Visible());
    h.closeBox(*target);
    QVERIFY(!target->isLoaded());
    QCOMPARE(h.end.ended(), ends);
    QCOMPARE(h.f().isLoaded(), !ends);
    QCOMPARE(h.boxes.shown.size(), 1);  // no question
    if (!ends) {
      Screen& other = target == &h.game.frm死 ? static_cast<Screen&>(h.game.frmやった) : h.game.frm死;
      QVERIFY(other.Visible());
    }
  }
};

const QString ScreenFlow::kGreeting = QStringLiteral("殺虫剤から逃げつつチーズまで目指しましょう");

QTEST_MAIN(ScreenFlow)
#include "tst_flow.moc"
