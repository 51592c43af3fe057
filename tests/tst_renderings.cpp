// How every control looks in each of its states, and the three windows as a whole, against reference
// renderings: the hashes of the pixels in tests/renderings.txt. A change to how anything is drawn fails
// here. After a change that is meant, look at the renderings and write the table anew:
//   KASARINDO_WRITE_RENDERINGS=1 QT_QPA_PLATFORM=offscreen build/tests/tst_renderings
// A mismatch leaves the rendering as a PNG in the temporary folder to look at.
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QtTest>
#include <functional>
#include <map>

#include "headless/GameHarness.h"
#include "platform/view/ButtonWidget.h"
#include "platform/view/Canvas.h"
#include "platform/view/Fonts.h"
#include "platform/view/ScreenView.h"
#include "tests/support/KeptFiles.h"
#include "tests/support/WhatHappened.h"

namespace {

const QString kTable = QStringLiteral(KASARINDO_RENDERINGS);

QString hashOf(const QImage& rendering) {
  const QImage pixels = rendering.convertToFormat(QImage::Format_RGB32);
  QCryptographicHash hash(QCryptographicHash::Sha1);
  hash.addData(QByteArray::number(pixels.width()) + 'x' + QByteArray::number(pixels.height()));
  for (int y = 0; y < pixels.height(); ++y)
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(pixels.constScanLine(y)), pixels.width() * 4));
  return QString::fromLatin1(hash.result().toHex().left(16));
}

using PickScreen = std::function<Screen&(GameHarness&)>;

// The screen shown as the game shows it: the game screen after the greeting, a result screen after a
// real hand-over, before any of its timers has ticked.
Screen& gameScreen(GameHarness& h) {
  h.start();
  return h.f();
}

Screen& winScreen(GameHarness& h) {
  h.start();
  h.standOnTheRealCheese();
  h.advance(kSprayInterval);
  if (!h.game.frmやった.Visible())
    qFatal("%s", qPrintable(QStringLiteral("no win screen: ") + whatHappened(h)));
  return h.game.frmやった;
}

Screen& loseScreen(GameHarness& h) {
  h.start();
  h.standOnTheSpray();
  h.advance(kSprayInterval);
  if (!h.game.frm死.Visible()) qFatal("%s", qPrintable(QStringLiteral("no lose screen: ") + whatHappened(h)));
  return h.game.frm死;
}

// Brings the screen's window to the front, as the window system does with a new window, so that its
// focused button shows the focus.
void activate(Screen& screen) {
  QApplication::setActiveWindow(ScreenView::of(screen));
  QCoreApplication::processEvents();
}

ButtonWidget* button(Screen& screen, const QString& name) {
  return ScreenView::of(screen)->buttonFor(GameHarness::controlNamed(screen, name));
}

QImage grabbed(QWidget* widget) {
  return widget->grab().toImage();
}

// A windowless control painted on its own, over a colour that no control uses, so that whatever it
// leaves unpainted shows.
QImage paintedAlone(const Control& control) {
  const QRect box = Canvas::box(control);
  QImage rendering(box.size(), QImage::Format_RGB32);
  rendering.fill(Qt::magenta);
  QPainter painter(&rendering);
  control.paint(painter, QRect(QPoint(0, 0), box.size()));
  return rendering;
}

}  // namespace

Q_DECLARE_METATYPE(PickScreen)

class RenderingsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void commandButtons_data();
  void commandButtons();
  void optionButtons();
  void labels();
  void images_data();
  void images();
  void screens_data();
  void screens();

 private:
  // Compares a rendering with the table, or notes it when the table is being written.
  void check(const QString& name, const QImage& rendering);

  std::map<QString, QString> table_;
  std::map<QString, QString> rendered_;
  bool writing_ = false;
};

void RenderingsTest::initTestCase() {
  // As main() sets them up; the menu bar's font is fixed too, to one of the IPA fonts the game needs.
  QApplication::setStyle(QStringLiteral("Fusion"));
  substituteLayoutFonts();
  QApplication::setFont(QFont(QStringLiteral("IPAPGothic"), 9));
  writing_ = qEnvironmentVariableIsSet("KASARINDO_WRITE_RENDERINGS");
  QFile file(kTable);
  if (writing_) return;
  QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(kTable));
  for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    if (line.startsWith(QLatin1Char('#'))) continue;
    table_[line.section(QLatin1Char(' '), 1).trimmed()] = line.section(QLatin1Char(' '), 0, 0);
  }
}

void RenderingsTest::cleanupTestCase() {
  if (!writing_) return;
  QFile file(kTable);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate));
  QByteArray text =
      "# Hashes of the reference renderings, written by tst_renderings with KASARINDO_WRITE_RENDERINGS=1\n";
  for (const auto& [name, hash] : rendered_)
    text += (hash + QLatin1Char(' ') + name + QLatin1Char('\n')).toUtf8();
  file.write(text);
}

void RenderingsTest::check(const QString& name, const QImage& rendering) {
  const QString hash = hashOf(rendering);
  if (rendered_.count(name) != 0) QFAIL(qPrintable(QStringLiteral("two renderings named ") + name));
  rendered_[name] = hash;
  if (writing_) return;
  const auto reference = table_.find(name);
  if (reference != table_.end() && reference->second == hash) return;
  QString file = name;
  file.replace(QRegularExpression(QStringLiteral("[^\\w]+"), QRegularExpression::UseUnicodePropertiesOption),
               QStringLiteral("_"));
  file = keptFile(file + QStringLiteral(".png"));
  rendering.save(file);
  QFAIL(qPrintable(
      QStringLiteral("%1 is drawn differently from its reference (%2, now %3); the rendering is in %4")
          .arg(name, reference == table_.end() ? QStringLiteral("none") : reference->second, hash, file)));
}

// Up, with the focus, and held down with the mouse (not yet released), on every kind of face: a
// caption on orange, red and yellow, and the pad's pictures on yellow and on red.
void RenderingsTest::commandButtons_data() {
  QTest::addColumn<PickScreen>("screen");
  QTest::addColumn<QString>("button");
  QTest::newRow("game 終了") << PickScreen(gameScreen) << "cmdEnd";
  QTest::newRow("game pad 右") << PickScreen(gameScreen) << "cmd右";
  QTest::newRow("game pad 左斜め上") << PickScreen(gameScreen) << "cmd左斜め上";
  QTest::newRow("game pad 止まる") << PickScreen(gameScreen) << "cmd止まる";
  QTest::newRow("win おしまい") << PickScreen(winScreen) << "cmdおしまい";
  QTest::newRow("win もう一回") << PickScreen(winScreen) << "cmdもう一回2";
  QTest::newRow("lose おしまい") << PickScreen(loseScreen) << "cmdEnd";
  QTest::newRow("lose もう一回") << PickScreen(loseScreen) << "cmdもう一回";
}

void RenderingsTest::commandButtons() {
  QFETCH(PickScreen, screen);
  QFETCH(QString, button);
  GameHarness h;
  Screen& shown = screen(h);
  activate(shown);
  ButtonWidget* widget = ::button(shown, button);
  QVERIFY(widget);
  // Another button has the focus, so that this one is drawn without it.
  for (Control* control : shown.controls())
    if (ButtonWidget* other = ScreenView::of(shown)->buttonFor(control); other && other != widget) {
      other->setFocus(Qt::TabFocusReason);
      break;
    }
  const QString name = shown.name() + QLatin1Char(' ') + button;
  const QImage up = grabbed(widget);
  check(name + QStringLiteral(" up"), up);

  widget->setFocus(Qt::TabFocusReason);
  QVERIFY(widget->hasFocus());
  const QImage focused = grabbed(widget);
  check(name + QStringLiteral(" focused"), focused);

  // Pressing gives the focus too, as on the desktop.
  QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
  const QImage down = grabbed(widget);
  check(name + QStringLiteral(" held down"), down);
  // Let go outside the button: no click.
  QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, QPoint(-5, -5));
  QVERIFY(shown.Visible());
  QCOMPARE(grabbed(widget), focused);
  QVERIFY(up != down && up != focused && down != focused);
}

// 着陸 selected by the greeting and 飛ぶ not; 飛ぶ held down with the mouse while 着陸 is still
// selected; then the switch made, each with and without the focus.
void RenderingsTest::optionButtons() {
  GameHarness h;
  Form1& f = h.f();
  gameScreen(h);
  activate(f);
  ButtonWidget* land = button(f, QStringLiteral("opt着陸"));
  ButtonWidget* fly = button(f, QStringLiteral("opt飛ぶ"));
  button(f, QStringLiteral("cmdEnd"))->setFocus(Qt::TabFocusReason);
  check(QStringLiteral("Form1 opt着陸 selected"), grabbed(land));
  check(QStringLiteral("Form1 opt飛ぶ not selected"), grabbed(fly));

  QTest::mousePress(fly, Qt::LeftButton, Qt::NoModifier, fly->rect().center());
  QVERIFY(f.opt着陸->Value() && !f.opt飛ぶ->Value());
  check(QStringLiteral("Form1 opt飛ぶ held down, focused, 着陸 still selected"), grabbed(fly));
  check(QStringLiteral("Form1 opt着陸 selected while 飛ぶ is held down"), grabbed(land));
  QTest::mouseRelease(fly, Qt::LeftButton, Qt::NoModifier, fly->rect().center());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QVERIFY(!f.opt着陸->Value() && f.opt飛ぶ->Value());
  check(QStringLiteral("Form1 opt飛ぶ selected, focused"), grabbed(fly));
  check(QStringLiteral("Form1 opt着陸 not selected after the switch"), grabbed(land));
  land->setFocus(Qt::TabFocusReason);
  check(QStringLiteral("Form1 opt飛ぶ selected"), grabbed(fly));
  check(QStringLiteral("Form1 opt着陸 not selected, focused"), grabbed(land));
}

// Each label where it stands on its window, and on its own: its box, background, colour, font and
// alignment.
void RenderingsTest::labels() {
  struct Row {
    PickScreen screen;
    const char* label;
  };
  const Row rows[]{
      {gameScreen, "lblこんちくしょ"}, {winScreen, "lblName"}, {loseScreen, "lblざんねんでした"}};
  for (const Row& row : rows) {
    GameHarness h;
    Screen& shown = row.screen(h);
    Control* label = GameHarness::controlNamed(shown, QString::fromUtf8(row.label));
    QVERIFY(label);
    label->setVisible(true);  // the taunt shows once the decoy is taken
    QCoreApplication::processEvents();
    check(shown.name() + QLatin1Char(' ') + label->name(),
          ScreenView::of(shown)->canvas()->grab(Canvas::box(*label)).toImage());
    // Its own background is the window's colour too: painted alone, it must still cover its box.
    check(shown.name() + QLatin1Char(' ') + label->name() + QStringLiteral(" alone"), paintedAlone(*label));
  }
}

// Every image with its layout picture, painted on its own.
void RenderingsTest::images_data() {
  QTest::addColumn<PickScreen>("screen");
  QTest::newRow("game") << PickScreen(gameScreen);
  QTest::newRow("win") << PickScreen(winScreen);
  QTest::newRow("lose") << PickScreen(loseScreen);
}

void RenderingsTest::images() {
  QFETCH(PickScreen, screen);
  GameHarness h;
  Screen& shown = screen(h);
  int painted = 0;
  for (const Control* control : shown.controls()) {
    if (!dynamic_cast<const Image*>(control)) continue;
    // The wall's tiles all show one picture: one of them stands for all.
    if (control->name().startsWith(QStringLiteral("img壁(")) && control->name() != QStringLiteral("img壁(0)"))
      continue;
    check(shown.name() + QLatin1Char(' ') + control->name(), paintedAlone(*control));
    ++painted;
  }
  QVERIFY(painted >= 3);
}

// The windows as the player first sees them: menu bar, canvas and buttons, the first button focused.
void RenderingsTest::screens_data() {
  images_data();
}

void RenderingsTest::screens() {
  QFETCH(PickScreen, screen);
  GameHarness h;
  Screen& shown = screen(h);
  activate(shown);
  check(shown.name(), grabbed(ScreenView::of(shown)));
}

QTEST_MAIN(RenderingsTest)
#include "tst_renderings.moc"
