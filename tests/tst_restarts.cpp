#include <QtTest>

#include "headless/GameHarness.h"
#include "tests/support/DataFolder.h"

// A frame picture that fails around a restart or while a box is open: whenever it happens, the error
// box comes, the program ends with status 1 and nothing is left running; never a crash, and never a
// game that goes on without its pictures.
namespace {

enum Result { kWon, kLost, kLostAndWon };
// When the frames go: while the result screen shows, while the new game's greeting is open, or once
// the new game has started.
enum Moment { kResultShowing, kRestartGreeting, kAfterRestart };

const QString kGreeting = QStringLiteral("殺虫剤から逃げつつチーズまで目指しましょう");

// Removes every frame of a base name from the copied data folder.
bool removeFrames(const CopiedData& dir, const QString& baseName) {
  QDir data(dir.data());
  const QStringList files = data.entryList({baseName + QStringLiteral("?.bmp")}, QDir::Files);
  bool removed = !files.isEmpty();
  for (const QString& file : files) removed = data.remove(file) && removed;
  return removed;
}

// Ends the first game with the spray's next tick: a loss, a win, or both in one tick.
void endTheGame(GameHarness& h, Result result) {
  Form1& f = h.f();
  if (result != kLost) {
    f.imgチーズ2->setVisible(false);  // the decoy was taken
    f.imgチーズ->setVisible(true);
  }
  if (result == kWon) {
    f.imgゴキブリ->setLeft(660);
    f.imgゴキブリ->setTop(5700);
  } else if (result == kLost) {
    // The fields too, which a walking cockroach's moves start from.
    h.st().roachLeft = std::int16_t(f.img殺虫剤->Left() + 300);
    h.st().roachTop = std::int16_t(f.img殺虫剤->Top() + 300);
    f.imgゴキブリ->setLeft(h.st().roachLeft);
    f.imgゴキブリ->setTop(h.st().roachTop);
  } else {
    f.imgゴキブリ->setLeft(400);
    f.imgゴキブリ->setTop(5450);
    f.img殺虫剤->setLeft(300);
    f.img殺虫剤->setTop(5000);
  }
  h.advance(kSprayInterval);
}

CommandButton* playAgain(GameHarness& h, Result result) {
  return result == kLost ? h.game.frm死.cmdもう一回 : h.game.frmやった.cmdもう一回2;
}

// The program ended on an error: the last box is the critical one, no screen is loaded, no timer is
// armed, and time passing changes nothing.
void checkEndedOnError(GameHarness& h, const QString& errorStart) {
  QVERIFY(!h.boxes.shown.isEmpty());
  const auto& last = h.boxes.shown.last();
  QCOMPARE(last.style, kMsgCritical);
  QVERIFY2(last.prompt.startsWith(errorStart), qPrintable(last.prompt));
  QVERIFY(h.end.ended());
  QCOMPARE(h.end.exitCode(), 1);
  QVERIFY(!h.f().isLoaded() && !h.game.frmやった.isLoaded() && !h.game.frm死.isLoaded());
  QVERIFY(!h.forms.scheduler().nextDue());
  const qsizetype boxes = h.boxes.shown.size();
  h.advance(1000);
  QCOMPARE(h.boxes.shown.size(), boxes);
}

}  // namespace

class Restarts : public QObject {
  Q_OBJECT

 private slots:
  void restartChecksTheFramesAgain_data() {
    QTest::addColumn<int>("result");
    QTest::newRow("from the win screen") << int(kWon);
    QTest::newRow("from the lose screen") << int(kLost);
    QTest::newRow("from the win screen, the lose screen staying") << int(kLostAndWon);
  }

  // A frame that went missing during the first game, one no animation had come round to: もう一回
  // shows the start-up check's box before any greeting, and the program ends.
  void restartChecksTheFramesAgain() {
    QFETCH(int, result);
    CopiedData dir;
    QVERIFY(dir.copied());
    GameHarness h(dir.path());
    h.start();
    h.advance(kSprayInterval);
    QVERIFY(QFile::remove(dir.frame(QStringLiteral("gokidl1.bmp"))));
    endTheGame(h, Result(result));
    QVERIFY(!h.f().Visible());
    QVERIFY(h.click(playAgain(h, Result(result))));

    const QString data = dir.data();
    QCOMPARE(h.boxes.prompts(),
             (QStringList{kGreeting, QStringLiteral("絵のフォルダー %1 に読めない絵が 1 枚あります。\n\n"
                                                    "gokidl1.bmp: ファイルがありません")
                                         .arg(data)}));
    checkEndedOnError(h, QStringLiteral("絵のフォルダー"));
  }

  void frameFailsAroundARestart_data() {
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("walking");  // right, when the game ends
    QTest::addColumn<int>("moment");
    QTest::addColumn<QString>("baseName");

    QTest::newRow("the win screen's munching cockroach")
        << int(kWon) << false << int(kResultShowing) << "gokil";
    QTest::newRow("the win screen's munch text") << int(kWon) << false << int(kResultShowing) << "mosya";
    QTest::newRow("the lose screen's spray") << int(kLost) << false << int(kResultShowing) << "kinl";
    QTest::newRow("the lose screen's old man") << int(kLost) << false << int(kResultShowing) << "empid";
    QTest::newRow("the hidden game's walk behind the lose screen")
        << int(kLost) << true << int(kResultShowing) << "gokiw";
    QTest::newRow("the new game's spray, gone during the greeting after a win")
        << int(kWon) << false << int(kRestartGreeting) << "kin";
    QTest::newRow("the new game's spray, gone during the greeting after a loss")
        << int(kLost) << false << int(kRestartGreeting) << "kin";
    QTest::newRow("the staying lose screen's old man, during the new game's greeting")
        << int(kLostAndWon) << false << int(kRestartGreeting) << "empid";
    QTest::newRow("the new game's spray, once it has started after a win")
        << int(kWon) << false << int(kAfterRestart) << "kin";
    QTest::newRow("the new game's spray, once it has started after a loss")
        << int(kLost) << false << int(kAfterRestart) << "kin";
  }

  // The frames of a base name go at one moment around a restart; the next tick that loads one of them
  // ends the program on the error box naming it, whatever box is open then.
  void frameFailsAroundARestart() {
    QFETCH(int, result);
    QFETCH(bool, walking);
    QFETCH(int, moment);
    QFETCH(QString, baseName);
    CopiedData dir;
    QVERIFY(dir.copied());
    GameHarness h(dir.path());
    h.start();
    h.advance(kSprayInterval);
    if (walking) QVERIFY(h.click(h.f().cmd右));
    endTheGame(h, Result(result));
    QVERIFY(!h.f().Visible());

    auto lose = [&] {
      for (const QString& name :
           baseName == QStringLiteral("kin") ? QStringList{"kinl", "kinr"} : QStringList{baseName})
        QVERIFY(removeFrames(dir, name));
    };
    if (moment == kResultShowing) {
      lose();
      h.advance(400);
    } else {
      if (moment == kRestartGreeting)
        h.boxes.script.push_back({kIdOk, [&] {
                                    lose();
                                    h.advance(400);
                                  }});
      QVERIFY(h.click(playAgain(h, Result(result))));
      if (moment == kAfterRestart) {
        QVERIFY(h.f().Visible());
        lose();
      }
      h.advance(400);
    }
    checkEndedOnError(h, QStringLiteral("画像を読み込めません: %1/%2").arg(dir.data(), baseName));
  }

  void frameFailsWhileABoxIsOpen_data() {
    QTest::addColumn<int>("questions");  // quit questions answered before the frames go
    QTest::newRow("the greeting") << -1;
    QTest::newRow("やめる？") << 0;
    QTest::newRow("やだ！") << 1;
    QTest::newRow("いーやだー") << 2;
    QTest::newRow("わいの負けや") << 3;
  }

  // The spray's frames go while a box is open and time passes: the error box comes (at once where the
  // spray ticks behind the box, after the greeting where nothing ticks yet), no question that was still
  // to come is asked, and the program ends.
  void frameFailsWhileABoxIsOpen() {
    QFETCH(int, questions);
    CopiedData dir;
    QVERIFY(dir.copied());
    GameHarness h(dir.path());
    auto lose = [&] {
      QVERIFY(removeFrames(dir, QStringLiteral("kinl")) && removeFrames(dir, QStringLiteral("kinr")));
      h.advance(kSprayInterval);
    };
    if (questions < 0) {
      h.boxes.script.push_back({kIdOk, lose});
      h.start();
      QVERIFY(h.f().Visible());
      QCOMPARE(h.boxes.shown.size(), 1);
      h.advance(kSprayInterval);
    } else {
      h.start();
      for (int i = 0; i < questions; ++i) h.boxes.script.push_back({kIdOk, {}});
      h.boxes.script.push_back({kIdOk, lose});
      for (int i = questions + 1; i < 4; ++i) h.boxes.script.push_back({kIdOk, {}});
      QVERIFY(h.click(h.f().cmdEnd));
      QCOMPARE(h.boxes.shown.size(), 1 + (questions + 1) + 1);
    }
    checkEndedOnError(h, QStringLiteral("画像を読み込めません: %1/kin").arg(dir.data()));
  }
};

QTEST_MAIN(Restarts)
#include "tst_restarts.moc"
