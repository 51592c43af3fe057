#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>
#include <map>
#include <memory>

#include "art/FramePictures.h"
#include "headless/GameHarness.h"
#include "platform/forms/MessageBoxes.h"
#include "platform/pictures/LayoutPictures.h"
#include "tests/support/DataFolder.h"

// The cockroach's and the old man's frames on the virtual clock, and what a bad frame file does.
namespace {

// The file name of the installed frame the image shows, or "no frame" (a layout picture, say).
QString shownFrame(const Image* image) {
  for (const auto& [name, picture] : builtFrames())
    if (picture == image->Picture()) return name;
  return QStringLiteral("no frame");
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
  void scripts_data();
  void scripts();
  void eachAnimationStepsOnlyItsOwnCounter_data();
  void eachAnimationStepsOnlyItsOwnCounter();
  void resultScreenAnimations_data();
  void resultScreenAnimations();
  void framesFaceTheirDirection_data();
  void framesFaceTheirDirection();
  void framePictureOfAnotherSizeResizesTheImageAtItsCorner();
  void badDataFolderEndsTheProgramAtStart_data();
  void badDataFolderEndsTheProgramAtStart();
  void frameGoneDuringPlay_data();
  void frameGoneDuringPlay();
  void playThroughRightToTheWallThenFlyUpAndStop();
};

void Animation::initTestCase() {
  // The frame checks need frames that tell apart.
  QCOMPARE(builtFrames().size(), size_t(kFramePictureCount));
  for (auto a = builtFrames().begin(); a != builtFrames().end(); ++a) {
    QVERIFY2(!a->second.isNull(), qPrintable(a->first));
    for (auto b = std::next(a); b != builtFrames().end(); ++b)
      QVERIFY2(a->second != b->second, qPrintable(a->first + QStringLiteral(" = ") + b->first));
  }
}

// The frame numbers one round of an animation shows from frame `first`, as the frame list has them for
// its base name, and `first` again: 1, 2, 3, 4, 1 for the old man's four; 2, 1, 2 for two from the 2nd.
QList<int> oneRound(const char* baseName, int first = 1) {
  for (const FramePictureSet& set : kFramePictures)
    if (QByteArray(set.baseName) == baseName) {
      QList<int> frames;
      for (int i = 0; i <= set.frames; ++i) frames << (first - 1 + i) % set.frames + 1;
      return frames;
    }
  qFatal("no line %s in the frame list", baseName);
}

// The same as file names without ".bmp": "empid1", "empid2", …, "empid1".
QStringList oneRoundFiles(const char* baseName) {
  QStringList files;
  for (int n : oneRound(baseName)) files << QStringLiteral("%1%2").arg(QLatin1String(baseName)).arg(n);
  return files;
}

void Animation::framesOfEachAnimation_data() {
  QTest::addColumn<bool>("fly");
  QTest::addColumn<QString>("button");
  QTest::addColumn<bool>("oldMan");
  QTest::addColumn<QString>("base");
  QTest::addColumn<int>("period");
  QTest::addColumn<QList<int>>("frames");

  // A flight after Fly shows its frames from the second.
  QTest::newRow("walking up: goki") << false << "cmd上" << false << "goki" << 100 << oneRound("goki");
  QTest::newRow("walking down: gokid") << false << "cmd下" << false << "gokid" << 100 << oneRound("gokid");
  QTest::newRow("walking left: gokil") << false << "cmd左" << false << "gokil" << 100 << oneRound("gokil");
  QTest::newRow("walking right: gokiw") << false << "cmd右" << false << "gokiw" << 100 << oneRound("gokiw");
  QTest::newRow("walking up-left: gokiul")
      << false << "cmd左斜め上" << false << "gokiul" << 100 << oneRound("gokiul");
  QTest::newRow("walking up-right: gokiuw")
      << false << "cmd右斜め上" << false << "gokiuw" << 100 << oneRound("gokiuw");
  QTest::newRow("walking down-left: gokidl")
      << false << "cmd左斜め下" << false << "gokidl" << 100 << oneRound("gokidl");
  QTest::newRow("walking down-right: gokidw")
      << false << "cmd右斜め下" << false << "gokidw" << 100 << oneRound("gokidw");
  QTest::newRow("flying up after Fly: gokifu from 2")
      << true << "cmd上" << false << "gokifu" << 50 << oneRound("gokifu", 2);
  QTest::newRow("flying down after Fly: gokifd from 2")
      << true << "cmd下" << false << "gokifd" << 50 << oneRound("gokifd", 2);
  QTest::newRow("flying left after Fly: gokifl from 2")
      << true << "cmd左" << false << "gokifl" << 50 << oneRound("gokifl", 2);
  QTest::newRow("flying right after Fly: gokifw from 2")
      << true << "cmd右" << false << "gokifw" << 50 << oneRound("gokifw", 2);
  QTest::newRow("old man while walking: every empid frame and round")
      << false << "cmd右" << true << "empid" << 200 << oneRound("empid");
  QTest::newRow("old man while flying: every empid frame and round")
      << true << "cmd上" << true << "empid" << 200 << oneRound("empid");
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
  QVERIFY(h.startFrozen());
  Form1& f = h.f();
  if (fly) QVERIFY(h.click(f.opt飛ぶ));
  Image* image = oldMan ? f.imgおっさん : f.imgゴキブリ;
  const QImage layoutPicture = image->Picture();
  QVERIFY(h.click(h.control(button)));
  h.advance(period - 1);
  QCOMPARE(image->Picture(), layoutPicture);
  for (int i = 0; i < frames.size(); ++i) {
    h.advance(i == 0 ? 1 : period);
    QCOMPARE(shownFrame(image), QStringLiteral("%1%2.bmp").arg(base).arg(frames[i]));
  }
}

void Animation::scripts_data() {
  QTest::addColumn<QStringList>("steps");
  // A button's name clicks it, "+N" lets N ms pass, "=file" is the cockroach's frame, "おっさん=file"
  // the old man's, "x=N" the cockroach's place across.
  QTest::newRow("walking resumes with the next frame after a stop")
      << QStringList{"cmd右",       "+300",   "=gokiw1.bmp", "+50",  "cmd止まる",  "+1000",
                     "=gokiw1.bmp", "x=2470", "cmd右",       "+100", "=gokiw2.bmp"};
  QTest::newRow("each direction keeps its own counter") << QStringList{
      "cmd右",       "+100",  "=gokiw1.bmp", "cmd上",      "+100",        "=goki1.bmp", "cmd右",       "+100",
      "=gokiw2.bmp", "cmd上", "+100",        "=goki2.bmp", "cmd左斜め下", "+100",       "=gokidl1.bmp"};
  QTest::newRow("a flight starts on frame 2 after Fly, and goes on with frame 1 after Land") << QStringList{
      "opt飛ぶ", "cmd上",        "+50", "=gokifu2.bmp", "+50", "=gokifu1.bmp", "+50", "=gokifu2.bmp", "+20",
      "opt着陸", "=gokifu2.bmp", "+50", "=gokifu1.bmp", "+50", "=gokifu2.bmp", "+50", "=gokifu1.bmp"};
  QTest::newRow("the old man keeps his frame while stopped and goes on from the next")
      << QStringList{"cmd下",
                     "+450",
                     "おっさん=empid2.bmp",
                     "cmd止まる",
                     "+2000",
                     "おっさん=empid2.bmp",
                     "cmd左",
                     "+199",
                     "おっさん=empid2.bmp",
                     "+1",
                     "おっさん=empid3.bmp",
                     "+400",
                     "おっさん=empid1.bmp"};
}

void Animation::scripts() {
  QFETCH(QStringList, steps);
  GameHarness h;
  QVERIFY(h.startFrozen());
  Form1& f = h.f();
  for (const QString& step : steps) {
    if (step.startsWith(QLatin1Char('+'))) {
      h.advance(step.mid(1).toInt());
    } else if (step.startsWith(QLatin1Char('='))) {
      QCOMPARE(shownFrame(f.imgゴキブリ), step.mid(1));
    } else if (step.startsWith(QStringLiteral("おっさん="))) {
      QCOMPARE(shownFrame(f.imgおっさん), step.section(QLatin1Char('='), 1));
    } else if (step.startsWith(QStringLiteral("x="))) {
      QCOMPARE(int(h.st().roachLeft), step.mid(2).toInt());
    } else {
      QVERIFY2(h.click(h.control(step)), qPrintable(step));
    }
  }
}

namespace {

// The thirteen animations of the game screen: timer, counter, base name, the counter's start, and
// whether the cockroach (or the old man) shows the frames.
struct GameAnimation {
  const char* timer;
  std::int16_t GameScreenState::*counter;
  const char* baseName;  // successive ticks from the counter's start show one round of its frames
  std::int16_t start;
  bool oldMan;
};

const GameAnimation kGameAnimations[] = {
    {"tmrゴキブリ上", &GameScreenState::frameWalkUp, "goki", 1, false},
    {"tmrゴキブリ下", &GameScreenState::frameWalkDown, "gokid", 1, false},
    {"tmrゴキブリ左", &GameScreenState::frameWalkLeft, "gokil", 1, false},
    {"tmrゴキブリ右", &GameScreenState::frameWalkRight, "gokiw", 1, false},
    {"tmrゴキブリ左上", &GameScreenState::frameWalkUpLeft, "gokiul", 1, false},
    {"tmrゴキブリ右上", &GameScreenState::frameWalkUpRight, "gokiuw", 1, false},
    {"tmrゴキブリ左下", &GameScreenState::frameWalkDownLeft, "gokidl", 1, false},
    {"tmrゴキブリ右下", &GameScreenState::frameWalkDownRight, "gokidw", 1, false},
    {"tmr飛ぶ上", &GameScreenState::frameFlyUp, "gokifu", 0, false},
    {"tmr飛ぶ下", &GameScreenState::frameFlyDown, "gokifd", 0, false},
    {"tmr飛ぶ左", &GameScreenState::frameFlyLeft, "gokifl", 0, false},
    {"tmr飛ぶ右", &GameScreenState::frameFlyRight, "gokifw", 0, false},
    {"tmrおっさん", &GameScreenState::frameOssan, "empid", 1, true},
};

}  // namespace

void Animation::eachAnimationStepsOnlyItsOwnCounter_data() {
  QTest::addColumn<int>("animation");
  for (int i = 0; i < int(std::size(kGameAnimations)); ++i) QTest::newRow(kGameAnimations[i].timer) << i;
}

// Each tick shows the next frame of its own base name and steps its own counter; no other counter of
// the game moves, so no two animations share one.
void Animation::eachAnimationStepsOnlyItsOwnCounter() {
  QFETCH(int, animation);
  const GameAnimation& a = kGameAnimations[animation];
  GameHarness h;
  QVERIFY(h.startFrozen());
  Form1& f = h.f();
  // Every counter at a value of its own, so that a tick that steps the wrong one shows.
  GameScreenState& s = h.st();
  std::int16_t value = 1;
  for (std::int16_t GameScreenState::*counter :
       {&GameScreenState::frameWalkUp, &GameScreenState::frameWalkDown, &GameScreenState::frameWalkLeft,
        &GameScreenState::frameWalkRight, &GameScreenState::frameWalkUpLeft,
        &GameScreenState::frameWalkUpRight, &GameScreenState::frameWalkDownLeft,
        &GameScreenState::frameWalkDownRight})
    s.*counter = value++ % 2 + 1;
  s.frameOssan = 3;
  s.*a.counter = a.start;
  Timer* timer = h.timer(QString::fromUtf8(a.timer));
  QVERIFY(timer);
  Image* image = a.oldMan ? f.imgおっさん : f.imgゴキブリ;
  for (const QString& frame : oneRoundFiles(a.baseName)) {
    GameScreenState others = s;
    h.forms.dispatch(timer->event);
    QCOMPARE(shownFrame(image), frame + QStringLiteral(".bmp"));
    others.*a.counter = s.*a.counter;
    QVERIFY2(std::memcmp(&others, &s, sizeof s) == 0, "another counter moved");
  }
  QVERIFY(!h.end.ended());
}

void Animation::resultScreenAnimations_data() {
  QTest::addColumn<bool>("win");
  QTest::addColumn<QString>("image");
  QTest::addColumn<int>("period");
  QTest::addColumn<QStringList>("frames");
  QTest::newRow("win: the munching cockroach every 50 ms")
      << true << "imgゴキモグ" << 50 << oneRoundFiles("gokil");
  QTest::newRow("win: the munch text every 100 ms") << true << "imgもしゃ" << 100 << oneRoundFiles("mosya");
  QTest::newRow("lose: the spray every 100 ms") << false << "img殺した" << 100 << oneRoundFiles("kinl");
  QTest::newRow("lose: the gloating old man every 100 ms")
      << false << "imgしめしめ" << 100 << oneRoundFiles("empid");
}

// From the screen's showing, each image keeps its layout picture until its first tick, then shows its
// frames one period apart; frame 2 differs from the layout picture, so only the tick can show it.
void Animation::resultScreenAnimations() {
  QFETCH(bool, win);
  QFETCH(QString, image);
  QFETCH(int, period);
  QFETCH(QStringList, frames);
  GameHarness h;
  h.start();
  Screen& screen = win ? static_cast<Screen&>(h.game.frmやった) : h.game.frm死;
  h.forms.dispatch([&] { screen.Show(); });
  auto* shown = dynamic_cast<Image*>(GameHarness::controlNamed(screen, image));
  QVERIFY(shown);
  const QImage layout = shown->Picture();
  QCOMPARE_NE(builtFrame(frames[1] + QStringLiteral(".bmp")), layout);
  h.advance(period - 1);
  QCOMPARE(shown->Picture(), layout);
  for (int i = 0; i < frames.size(); ++i) {
    if (i > 0) {
      h.advance(period - 1);
      QCOMPARE(shownFrame(shown), frames[i - 1] + QStringLiteral(".bmp"));
    }
    h.advance(1);
    QCOMPARE(shownFrame(shown), frames[i] + QStringLiteral(".bmp"));
  }
}

namespace {

// The middle square of a picture, size × size pixels.
QImage middle(const QImage& picture, int size) {
  return picture.copy((picture.width() - size) / 2, (picture.height() - size) / 2, size, size)
      .convertToFormat(QImage::Format_RGB32);
}

double difference(const QImage& a, const QImage& b) {
  double sum = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
      sum += std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue());
    }
  return sum / (a.width() * a.height());
}

// The turn (clockwise, in steps of 45°) of the upright picture that looks most like the picture.
int bestTurn(const QImage& picture, const QImage& upright) {
  const QImage target = middle(picture, 55);
  int best = -1;
  double bestDifference = 0;
  for (int turn = 0; turn < 360; turn += 45) {
    const QImage turned =
        middle(upright, 77).transformed(QTransform().rotate(turn), Qt::SmoothTransformation);
    const double d = difference(middle(turned, 55), target);
    if (best < 0 || d < bestDifference) {
      best = turn;
      bestDifference = d;
    }
  }
  return best;
}

}  // namespace

void Animation::framesFaceTheirDirection_data() {
  QTest::addColumn<QImage>("picture");
  QTest::addColumn<QImage>("upright");
  QTest::addColumn<int>("turn");
  const QImage cockroach = layoutPicture(QStringLiteral("cockroach"));
  for (int n = 1; n <= framePictures::goki.frames; ++n) {
    const QImage walk = builtFrame(QStringLiteral("goki%1.bmp").arg(n));
    const QImage fly = builtFrame(QStringLiteral("gokifu%1.bmp").arg(n));
    const std::pair<const char*, int> walks[] = {{"gokiuw", 45}, {"gokiw", 90},   {"gokidw", 135},
                                                 {"gokid", 180}, {"gokidl", 225}, {"gokil", 270},
                                                 {"gokiul", 315}};
    for (const auto& [base, turn] : walks)
      QTest::addRow("%s%d", base, n) << builtFrame(QStringLiteral("%1%2.bmp").arg(base).arg(n)) << walk
                                     << turn;
    const std::pair<const char*, int> flights[] = {{"gokifw", 90}, {"gokifd", 180}, {"gokifl", 270}};
    for (const auto& [base, turn] : flights)
      QTest::addRow("%s%d", base, n) << builtFrame(QStringLiteral("%1%2.bmp").arg(base).arg(n)) << fly
                                     << turn;
  }
  QTest::newRow("the layout cockroach walks up") << cockroach << builtFrame(QStringLiteral("goki1.bmp")) << 0;
  QTest::newRow("the munching cockroach: a quarter turn anticlockwise")
      << layoutPicture(QStringLiteral("munch")) << cockroach << 270;
  QTest::newRow("the dead cockroach: a quarter turn clockwise")
      << layoutPicture(QStringLiteral("dead")) << cockroach << 90;
}

// Every cockroach picture is the one drawing turned to face its own way.
void Animation::framesFaceTheirDirection() {
  QFETCH(QImage, picture);
  QFETCH(QImage, upright);
  QFETCH(int, turn);
  QVERIFY(!picture.isNull() && !upright.isNull());
  QCOMPARE(bestTurn(picture, upright), turn);
}

// An image takes the size of the picture it shows and keeps its top-left corner; the spray reads the
// new size at its next tick.
void Animation::framePictureOfAnotherSizeResizesTheImageAtItsCorner() {
  CopiedData dir;
  QVERIFY(dir.copied());
  QImage odd(40, 30, QImage::Format_RGB32);
  odd.fill(Qt::magenta);
  QVERIFY(odd.save(dir.frame(QStringLiteral("gokiw2.bmp")), "BMP"));

  GameHarness h(dir.path());
  h.start();
  h.advance(kSprayInterval);  // first spray tick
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

  h.advance(kSprayInterval);
  QVERIFY(!h.end.ended());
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

  CopiedData dir;
  QVERIFY(dir.copied());
  const QString path = dir.frame(file);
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
  QVERIFY2(h.boxes.shown[0].prompt.contains(dir.data()), qPrintable(h.boxes.shown[0].prompt));
  QVERIFY(!h.f().isLoaded());
  QVERIFY(h.end.ended());
  QCOMPARE(h.end.exitCode(), 1);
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
  QTest::newRow("old man, his last frame gone: the counter was at the top and stays 0")
      << false << "cmd右" << frameFile(framePictures::empid, framePictures::empid.frames)
      << 200 * framePictures::empid.frames << "frameOssan" << 0;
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

  CopiedData dir;
  QVERIFY(dir.copied());
  GameHarness h(dir.path());
  QVERIFY(h.startFrozen());
  Form1& f = h.f();
  QVERIFY(QFile::remove(dir.frame(file)));
  if (fly) QVERIFY(h.click(f.opt飛ぶ));
  QVERIFY(h.click(h.control(button)));

  h.advance(failsAfter - 1);
  QVERIFY(!h.end.ended());
  QCOMPARE(h.boxes.shown.size(), 1);  // the greeting
  h.advance(1);
  QVERIFY(h.end.ended());
  QCOMPARE(h.end.exitCode(), 1);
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
  QVERIFY(h.startFrozen());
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
  // The frame an animation shows at its `tick`th tick, from frame `first` round the frames of its line.
  auto at = [](const FramePictureSet& set, int tick, int first = 1) {
    return frameFile(set, (first - 1 + tick - 1) % set.frames + 1);
  };
  using namespace framePictures;

  QVERIFY(h.click(f.cmd右));
  h.advance(3400);  // 68 steps of 130, 34 walking frames, 17 old-man frames
  QVERIFY2(place(1560 + 68 * 130, 4560), where().constData());
  QCOMPARE(shownFrame(f.imgゴキブリ), at(gokiw, 34));
  QCOMPARE(shownFrame(f.imgおっさん), at(empid, 17));
  h.advance(50);  // 10530 is past the wall
  QVERIFY2(place(10300, 4560), where().constData());
  h.advance(50);
  QVERIFY2(place(10430, 4560), where().constData());
  QCOMPARE(shownFrame(f.imgゴキブリ), at(gokiw, 35));
  h.advance(50);
  QVERIFY2(place(10300, 4560), where().constData());

  QVERIFY(h.click(f.opt飛ぶ));
  QVERIFY(h.click(f.cmd上));
  h.advance(700);  // 35 steps of 130 at 20 ms, 14 wing frames from 2, the old man's 18th to 20th
  QVERIFY2(place(10300, 4560 - 35 * 130), where().constData());
  QCOMPARE(shownFrame(f.imgゴキブリ), at(gokifu, 14, 2));
  QCOMPARE(shownFrame(f.imgおっさん), at(empid, 20));
  h.advance(20);  // 10 - 130 is past the top
  QVERIFY2(place(10300, 100), where().constData());
  h.advance(20);
  QVERIFY2(place(10300, 100), where().constData());

  QVERIFY(h.click(f.cmd止まる));
  h.advance(10);
  QCOMPARE(shownFrame(f.imgゴキブリ), at(gokifu, 15, 2));
  h.advance(50);
  QCOMPARE(shownFrame(f.imgゴキブリ), at(gokifu, 16, 2));
  h.advance(1000);
  QVERIFY2(place(10300, 100), where().constData());
  QCOMPARE(shownFrame(f.imgゴキブリ), at(gokifu, 16, 2));
  QCOMPARE(shownFrame(f.imgおっさん), at(empid, 20));
  QCOMPARE(f.img殺虫剤->Left(), 7030.f);
  QCOMPARE(f.img殺虫剤->Top(), 3050.f);
  QVERIFY(f.Visible());
  QVERIFY(!h.end.ended());
}

QTEST_MAIN(Animation)
#include "tst_animation.moc"
