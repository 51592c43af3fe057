#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <map>
#include <memory>

#include "platform/MessageBoxes.h"
#include "tests/support/GameHarness.h"

// The cockroach's and the old man's frames on the virtual clock, and what a bad frame file does.
namespace {

const QString kBuiltData = QStringLiteral(KASARINDO_BUILD_DIR "/data");

// The installed frame pictures by file name, read once.
const std::map<QString, QImage>& builtFrames() {
  static const std::map<QString, QImage> frames = [] {
    std::map<QString, QImage> map;
    const QDir dir(kBuiltData);
    for (const QString& name : dir.entryList({QStringLiteral("*.bmp")}, QDir::Files))
      map[name] = QImage(dir.filePath(name));
    return map;
  }();
  return frames;
}

// The file name of the installed frame the image shows, or "no frame" (a layout picture, say).
QString shownFrame(const Image* image) {
  for (const auto& [name, picture] : builtFrames())
    if (picture == image->Picture()) return name;
  return QStringLiteral("no frame");
}

Control* controlNamed(Form1& f, const QString& name) {
  for (Control* c : f.controls())
    if (c->name() == name) return c;
  return nullptr;
}

void startFrozen(GameHarness& h) {
  h.start();
  h.advance(100);  // the first spray tick copies the cockroach's place (1560, 4560) into the fields
  h.click(h.f().IDMstop);
}

// A copy of the installed data folder in <dir>/data, to damage.
bool copyData(const QTemporaryDir& dir) {
  if (!dir.isValid() || !QDir().mkpath(dir.filePath(QStringLiteral("data")))) return false;
  for (const auto& [name, picture] : builtFrames())
    if (!QFile::copy(kBuiltData + QLatin1Char('/') + name, dir.filePath(QStringLiteral("data/") + name)))
      return false;
  return true;
}

std::int16_t counterNamed(const GameScreenState& s, const QString& name) {
  if (name == QLatin1String("frameWalkRight")) return s.frameWalkRight;
  if (name == QLatin1String("frameOssan")) return s.frameOssan;
  if (name == QLatin1String("frameFlyUp")) return s.frameFlyUp;
  qFatal("no counter %s", qPrintable(name));
}

}  // namespace

class Animation : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void framesOfEachAnimation_data();
  void framesOfEachAnimation();
  void walkingResumesWithTheNextFrameAfterAStop();
  void eachDirectionKeepsItsOwnCounter();
  void flyingFramesAfterFlyAndAfterLanding();
  void oldManKeepsHisFrameWhileStopped();
  void framePictureOfAnotherSizeResizesTheImageAtItsCorner();
  void badDataFolderEndsTheProgramAtStart_data();
  void badDataFolderEndsTheProgramAtStart();
  void frameGoneDuringPlay_data();
  void frameGoneDuringPlay();
  void playThroughRightToTheWallThenFlyUpAndStop();
};

void Animation::initTestCase() {
  // The frame checks need frames that tell apart.
  QCOMPARE(builtFrames().size(), size_t(34));
  for (auto a = builtFrames().begin(); a != builtFrames().end(); ++a) {
    QVERIFY2(!a->second.isNull(), qPrintable(a->first));
    for (auto b = std::next(a); b != builtFrames().end(); ++b)
      QVERIFY2(a->second != b->second, qPrintable(a->first + QStringLiteral(" = ") + b->first));
  }
}

void Animation::framesOfEachAnimation_data() {
  QTest::addColumn<bool>("fly");
  QTest::addColumn<QString>("button");
  QTest::addColumn<bool>("oldMan");
  QTest::addColumn<QString>("base");
  QTest::addColumn<int>("period");
  QTest::addColumn<QList<int>>("frames");

  const QList<int> walk{1, 2, 1}, flight{2, 1, 2};
  QTest::newRow("walking up: goki") << false << "cmd上" << false << "goki" << 100 << walk;
  QTest::newRow("walking down: gokid") << false << "cmd下" << false << "gokid" << 100 << walk;
  QTest::newRow("walking left: gokil") << false << "cmd左" << false << "gokil" << 100 << walk;
  QTest::newRow("walking right: gokiw") << false << "cmd右" << false << "gokiw" << 100 << walk;
  QTest::newRow("walking up-left: gokiul") << false << "cmd左斜め上" << false << "gokiul" << 100 << walk;
  QTest::newRow("walking up-right: gokiuw") << false << "cmd右斜め上" << false << "gokiuw" << 100 << walk;
  QTest::newRow("walking down-left: gokidl") << false << "cmd左斜め下" << false << "gokidl" << 100 << walk;
  QTest::newRow("walking down-right: gokidw") << false << "cmd右斜め下" << false << "gokidw" << 100 << walk;
  QTest::newRow("flying up after Fly: gokifu from 2") << true << "cmd上" << false << "gokifu" << 50 << flight;
  QTest::newRow("flying down after Fly: gokifd from 2")
      << true << "cmd下" << false << "gokifd" << 50 << flight;
  QTest::newRow("flying left after Fly: gokifl from 2")
      << true << "cmd左" << false << "gokifl" << 50 << flight;
  QTest::newRow("flying right after Fly: gokifw from 2")
      << true << "cmd右" << false << "gokifw" << 50 << flight;
  QTest::newRow("old man while walking: empid 1 to 4 and round")
      << false << "cmd右" << true << "empid" << 200 << QList<int>{1, 2, 3, 4, 1};
  QTest::newRow("old man while flying: empid 1 to 4 and round")
      << true << "cmd上" << true << "empid" << 200 << QList<int>{1, 2, 3, 4, 1};
}

// From the click, the image keeps its layout picture for one period, then shows the frames in turn.
void Animation::framesOfEachAnimation() {
  QFETCH(bool, fly);
  QFETCH(QString, button);
  QFETCH(bool, oldMan);
  QFETCH(QString, base);
  QFETCH(int, period);
  QFETCH(QList<int>, frames);

  GameHarness h;
  startFrozen(h);
  Form1& f = h.f();
  if (fly) h.click(f.opt飛ぶ);
  Image* image = oldMan ? f.imgおっさん : f.imgゴキブリ;
  const QImage layoutPicture = image->Picture();
  h.click(static_cast<CommandButton*>(controlNamed(f, button)));
  h.advance(period - 1);
  QCOMPARE(image->Picture(), layoutPicture);
  for (int i = 0; i < frames.size(); ++i) {
    h.advance(i == 0 ? 1 : period);
    QCOMPARE(shownFrame(image), QStringLiteral("%1%2.bmp").arg(base).arg(frames[i]));
  }
}

void Animation::walkingResumesWithTheNextFrameAfterAStop() {
  GameHarness h;
  startFrozen(h);
  Form1& f = h.f();
  h.click(f.cmd右);
  h.advance(300);
  QCOMPARE(shownFrame(f.imgゴキブリ), QStringLiteral("gokiw1.bmp"));  // 1, 2, 1
  QCOMPARE(h.st().frameWalkRight, std::int16_t(2));
  h.advance(50);
  h.click(f.cmd止まる);
  h.advance(1000);
  QCOMPARE(shownFrame(f.imgゴキブリ), QStringLiteral("gokiw1.bmp"));
  QCOMPARE(h.st().roachLeft, std::int16_t(1560 + 7 * 130));
  h.click(f.cmd右);
  h.advance(100);
  QCOMPARE(shownFrame(f.imgゴキブリ), QStringLiteral("gokiw2.bmp"));
}

void Animation::eachDirectionKeepsItsOwnCounter() {
  GameHarness h;
  startFrozen(h);
  Form1& f = h.f();
  h.click(f.cmd右);
  h.advance(100);
  QCOMPARE(shownFrame(f.imgゴキブリ), QStringLiteral("gokiw1.bmp"));
  h.click(f.cmd上);
  h.advance(100);
  QCOMPARE(shownFrame(f.imgゴキブリ), QStringLiteral("goki1.bmp"));
  h.click(f.cmd右);
  h.advance(100);
  QCOMPARE(shownFrame(f.imgゴキブリ), QStringLiteral("gokiw2.bmp"));
  h.click(f.cmd上);
  h.advance(100);
  QCOMPARE(shownFrame(f.imgゴキブリ), QStringLiteral("goki2.bmp"));
  h.click(f.cmd左斜め下);
  h.advance(100);
  QCOMPARE(shownFrame(f.imgゴキブリ), QStringLiteral("gokidl1.bmp"));
}

// Fly sets the flying counters to 1, so a flight starts on frame 2; Land sets them to 0, and the
// flight that goes on after it continues with frame 1.
void Animation::flyingFramesAfterFlyAndAfterLanding() {
  GameHarness h;
  startFrozen(h);
  Form1& f = h.f();
  h.click(f.opt飛ぶ);
  h.click(f.cmd上);
  for (const char* frame : {"gokifu2.bmp", "gokifu1.bmp", "gokifu2.bmp"}) {
    h.advance(50);
    QCOMPARE(shownFrame(f.imgゴキブリ), QString::fromUtf8(frame));
  }
  h.advance(20);
  h.click(f.opt着陸);
  QCOMPARE(shownFrame(f.imgゴキブリ), QStringLiteral("gokifu2.bmp"));
  for (const char* frame : {"gokifu1.bmp", "gokifu2.bmp", "gokifu1.bmp"}) {
    h.advance(50);
    QCOMPARE(shownFrame(f.imgゴキブリ), QString::fromUtf8(frame));
  }
}

void Animation::oldManKeepsHisFrameWhileStopped() {
  GameHarness h;
  startFrozen(h);
  Form1& f = h.f();
  h.click(f.cmd下);
  h.advance(450);
  QCOMPARE(shownFrame(f.imgおっさん), QStringLiteral("empid2.bmp"));
  h.click(f.cmd止まる);
  h.advance(2000);
  QCOMPARE(shownFrame(f.imgおっさん), QStringLiteral("empid2.bmp"));
  h.click(f.cmd左);
  h.advance(199);
  QCOMPARE(shownFrame(f.imgおっさん), QStringLiteral("empid2.bmp"));
  h.advance(1);
  QCOMPARE(shownFrame(f.imgおっさん), QStringLiteral("empid3.bmp"));
  h.advance(400);
  QCOMPARE(shownFrame(f.imgおっさん), QStringLiteral("empid1.bmp"));
}

// An image takes the size of the picture it shows and keeps its top-left corner; the spray reads the
// new size at its next tick.
void Animation::framePictureOfAnotherSizeResizesTheImageAtItsCorner() {
  QTemporaryDir dir;
  QVERIFY(copyData(dir));
  QImage odd(40, 30, QImage::Format_RGB32);
  odd.fill(Qt::magenta);
  QVERIFY(odd.save(dir.filePath(QStringLiteral("data/gokiw2.bmp")), "BMP"));

  GameHarness h(dir.path());
  h.start();
  h.advance(100);  // first spray tick
  Form1& f = h.f();
  QCOMPARE(h.st().roachWidth, std::int16_t(1275));
  QCOMPARE(h.st().roachHeight, std::int16_t(1155));

  const QImage frame1 = builtFrames().at(QStringLiteral("gokiw1.bmp"));
  h.forms.dispatch([&] { f.tmrゴキブリ右_Timer(); });
  QCOMPARE(f.imgゴキブリ->Width(), float(frame1.width() * 15));
  QCOMPARE(f.imgゴキブリ->Height(), float(frame1.height() * 15));
  h.forms.dispatch([&] { f.tmrゴキブリ右_Timer(); });
  QCOMPARE(f.imgゴキブリ->Width(), 600.f);
  QCOMPARE(f.imgゴキブリ->Height(), 450.f);
  QCOMPARE(f.imgゴキブリ->Left(), 1560.f);
  QCOMPARE(f.imgゴキブリ->Top(), 4560.f);
  QCOMPARE(h.st().roachWidth, std::int16_t(1275));  // not read until the next spray tick

  h.advance(100);
  QVERIFY(!h.forms.ended());
  QCOMPARE(h.st().roachWidth, std::int16_t(600));
  QCOMPARE(h.st().roachHeight, std::int16_t(450));
  QCOMPARE(h.st().roachLeft, std::int16_t(1560));
  QCOMPARE(h.st().roachTop, std::int16_t(4560));

  h.forms.dispatch([&] { f.tmrゴキブリ右_Timer(); });
  QCOMPARE(f.imgゴキブリ->Width(), float(frame1.width() * 15));
  QCOMPARE(f.imgゴキブリ->Left(), 1560.f);
}

void Animation::badDataFolderEndsTheProgramAtStart_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<QString>("damage");

  QTest::newRow("a missing file") << "gokidl2.bmp"
                                  << "remove";
  QTest::newRow("a zero-byte file") << "empid3.bmp"
                                    << "empty";
  QTest::newRow("a file that is not a bitmap") << "kinr1.bmp"
                                               << "text";
  QTest::newRow("a bitmap cut short after its header") << "gokifw1.bmp"
                                                       << "truncate";
  QTest::newRow("a folder in place of a file") << "mosya2.bmp"
                                               << "folder";
}

// Every frame is checked before the game screen loads: one critical box naming the file and the
// folder, no greeting, exit status 1.
void Animation::badDataFolderEndsTheProgramAtStart() {
  QFETCH(QString, file);
  QFETCH(QString, damage);

  QTemporaryDir dir;
  QVERIFY(copyData(dir));
  const QString path = dir.filePath(QStringLiteral("data/") + file);
  if (damage == QLatin1String("remove")) {
    QVERIFY(QFile::remove(path));
  } else if (damage == QLatin1String("empty")) {
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
  } else if (damage == QLatin1String("text")) {
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write("not a picture at all\n");
  } else if (damage == QLatin1String("truncate")) {
    QFile out(path);
    QVERIFY(out.open(QIODevice::ReadWrite));
    QVERIFY(out.resize(80));
  } else {
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir().mkdir(path));
  }

  GameHarness h(dir.path());
  h.start();
  QCOMPARE(h.boxes.shown.size(), 1);
  QCOMPARE(h.boxes.shown[0].style, kMsgCritical);
  QVERIFY2(h.boxes.shown[0].prompt.contains(file), qPrintable(h.boxes.shown[0].prompt));
  QVERIFY2(h.boxes.shown[0].prompt.contains(dir.filePath(QStringLiteral("data"))),
           qPrintable(h.boxes.shown[0].prompt));
  QVERIFY(!h.f().isLoaded());
  QVERIFY(h.forms.ended());
  QCOMPARE(h.forms.exitCode(), 1);
  h.advance(1000);
  QCOMPARE(h.boxes.shown.size(), 1);
}

void Animation::frameGoneDuringPlay_data() {
  QTest::addColumn<bool>("fly");
  QTest::addColumn<QString>("button");
  QTest::addColumn<QString>("file");
  QTest::addColumn<int>("failsAfter");
  QTest::addColumn<QString>("counter");
  QTest::addColumn<int>("counterAfter");

  QTest::newRow("walking right, frame 1 gone: the counter is not advanced")
      << false << "cmd右"
      << "gokiw1.bmp" << 100 << "frameWalkRight" << 1;
  QTest::newRow("walking right, frame 2 gone: the counter was at the top and stays 0")
      << false << "cmd右"
      << "gokiw2.bmp" << 200 << "frameWalkRight" << 0;
  QTest::newRow("old man, frame 4 gone: the counter was at the top and stays 0")
      << false << "cmd右"
      << "empid4.bmp" << 800 << "frameOssan" << 0;
  QTest::newRow("flying up, frame 2 gone: the counter was already stepped to 2")
      << true << "cmd上"
      << "gokifu2.bmp" << 50 << "frameFlyUp" << 2;
}

// A frame file that goes away during play is an error that no handler catches: the game stops there,
// with one critical box naming the file, and the program ends with status 1.
void Animation::frameGoneDuringPlay() {
  QFETCH(bool, fly);
  QFETCH(QString, button);
  QFETCH(QString, file);
  QFETCH(int, failsAfter);
  QFETCH(QString, counter);
  QFETCH(int, counterAfter);

  QTemporaryDir dir;
  QVERIFY(copyData(dir));
  GameHarness h(dir.path());
  startFrozen(h);
  Form1& f = h.f();
  QVERIFY(QFile::remove(dir.filePath(QStringLiteral("data/") + file)));
  if (fly) h.click(f.opt飛ぶ);
  h.click(static_cast<CommandButton*>(controlNamed(f, button)));

  h.advance(failsAfter - 1);
  QVERIFY(!h.forms.ended());
  QCOMPARE(h.boxes.shown.size(), 1);  // the greeting
  h.advance(1);
  QVERIFY(h.forms.ended());
  QCOMPARE(h.forms.exitCode(), 1);
  QCOMPARE(h.boxes.shown.size(), 2);
  QCOMPARE(h.boxes.shown[1].style, kMsgCritical);
  QVERIFY2(h.boxes.shown[1].prompt.contains(file), qPrintable(h.boxes.shown[1].prompt));
  QVERIFY(!h.f().isLoaded());
  QCOMPARE(int(counterNamed(h.st(), counter)), counterAfter);

  h.advance(1000);  // nothing runs any more
  QCOMPARE(int(counterNamed(h.st(), counter)), counterAfter);
  QCOMPARE(h.boxes.shown.size(), 2);
}

// Right across the floor to the wall, where the cockroach goes back and forth; then Fly and up to
// the top wall; then stop, with the wings beating on.
void Animation::playThroughRightToTheWallThenFlyUpAndStop() {
  GameHarness h;
  startFrozen(h);
  Form1& f = h.f();
  auto place = [&](int x, int y) {
    return h.st().roachLeft == x && h.st().roachTop == y && f.imgゴキブリ->Left() == float(x) &&
           f.imgゴキブリ->Top() == float(y);
  };
  auto where = [&] {
    return QStringLiteral("fields (%1, %2), sprite (%3, %4)")
        .arg(h.st().roachLeft)
        .arg(h.st().roachTop)
        .arg(f.imgゴキブリ->Left())
        .arg(f.imgゴキブリ->Top())
        .toUtf8();
  };

  h.click(f.cmd右);
  h.advance(3400);  // 68 steps of 130, 34 walking frames, 17 old-man frames
  QVERIFY2(place(1560 + 68 * 130, 4560), where().constData());
  QCOMPARE(shownFrame(f.imgゴキブリ), QStringLiteral("gokiw2.bmp"));
  QCOMPARE(shownFrame(f.imgおっさん), QStringLiteral("empid1.bmp"));
  h.advance(50);  // 10530 is past the wall
  QVERIFY2(place(10300, 4560), where().constData());
  h.advance(50);
  QVERIFY2(place(10430, 4560), where().constData());
  QCOMPARE(shownFrame(f.imgゴキブリ), QStringLiteral("gokiw1.bmp"));
  h.advance(50);
  QVERIFY2(place(10300, 4560), where().constData());

  h.click(f.opt飛ぶ);
  h.click(f.cmd上);
  h.advance(700);  // 35 steps of 130 at 20 ms, 14 wing frames from 2, 3 old-man frames from 2
  QVERIFY2(place(10300, 4560 - 35 * 130), where().constData());
  QCOMPARE(shownFrame(f.imgゴキブリ), QStringLiteral("gokifu1.bmp"));
  QCOMPARE(shownFrame(f.imgおっさん), QStringLiteral("empid4.bmp"));
  h.advance(20);  // 10 - 130 is past the top
  QVERIFY2(place(10300, 100), where().constData());
  h.advance(20);
  QVERIFY2(place(10300, 100), where().constData());

  h.click(f.cmd止まる);
  h.advance(10);
  QCOMPARE(shownFrame(f.imgゴキブリ), QStringLiteral("gokifu2.bmp"));
  h.advance(50);
  QCOMPARE(shownFrame(f.imgゴキブリ), QStringLiteral("gokifu1.bmp"));
  h.advance(1000);
  QVERIFY2(place(10300, 100), where().constData());
  QCOMPARE(shownFrame(f.imgゴキブリ), QStringLiteral("gokifu1.bmp"));
  QCOMPARE(shownFrame(f.imgおっさん), QStringLiteral("empid4.bmp"));
  QCOMPARE(f.img殺虫剤->Left(), 7030.f);
  QCOMPARE(f.img殺虫剤->Top(), 3050.f);
  QVERIFY(f.Visible());
  QVERIFY(!h.forms.ended());
}

QTEST_MAIN(Animation)
#include "tst_animation.moc"
