// What the player sees of the windows themselves: where they open, their icon, the focus mark, the
// message boxes' buttons, and the names a screen reader speaks for the pad.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTimer>
#include <QTranslator>
#include <QtTest>
#include <cstdlib>
#include <functional>

#include "game/WindowIcon.h"
#include "headless/GameHarness.h"
#include "platform/view/ButtonWidget.h"
#include "platform/view/Canvas.h"
#include "platform/view/QtMessageBoxes.h"
#include "platform/view/ScreenView.h"

namespace {

using PickScreen = std::function<Screen&(Kasarindo&)>;
using PickButton = std::function<CommandButton*(Form1&)>;

// The ITU-R BT.601 brightness of a colour, 0 to 255.
int brightness(QRgb rgb) {
  return (299 * qRed(rgb) + 587 * qGreen(rgb) + 114 * qBlue(rgb)) / 1000;
}

}  // namespace

Q_DECLARE_METATYPE(PickScreen)
Q_DECLARE_METATYPE(PickButton)

class LookTest : public QObject {
  Q_OBJECT

 private slots:
  void canvasOpensAtTheStoredPoint_data();
  void canvasOpensAtTheStoredPoint();
  void windowsShareTheSixteenColourIcon();
  void messageBoxButtonsReadJapanese_data();
  void messageBoxButtonsReadJapanese();
  void focusMarkStandsOutOnEveryFace_data();
  void focusMarkStandsOutOnEveryFace();
  void padButtonsHaveSpokenNames_data();
  void padButtonsHaveSpokenNames();
};

// The layouts store where each window's client area opens; the menu bar goes above it, not in it.
void LookTest::canvasOpensAtTheStoredPoint_data() {
  QTest::addColumn<PickScreen>("screen");
  QTest::addColumn<QPoint>("pixels");
  QTest::newRow("game, with its menu bar")
      << PickScreen([](Kasarindo& g) -> Screen& { return g.form1; }) << QPoint(17, 63);
  QTest::newRow("win") << PickScreen([](Kasarindo& g) -> Screen& { return g.frmやった; }) << QPoint(178, 259);
  QTest::newRow("lose") << PickScreen([](Kasarindo& g) -> Screen& { return g.frm死; }) << QPoint(165, 239);
}

void LookTest::canvasOpensAtTheStoredPoint() {
  QFETCH(PickScreen, screen);
  QFETCH(QPoint, pixels);
  GameHarness h;
  h.start();
  Screen& shown = screen(h.game);
  shown.Show();
  QCOMPARE(ScreenView::of(shown)->canvas()->mapToGlobal(QPoint(0, 0)), pixels);
}

// One QIcon for every window and box, however often the screens load: a new one each time would grow the
// pixmap cache at every restart.
void LookTest::windowsShareTheSixteenColourIcon() {
  const QIcon& icon = sharedIcon(kWindowIcon);
  QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
  const QImage ico(QString::fromUtf8(kWindowIcon));
  QCOMPARE(icon.pixmap(32).toImage().convertToFormat(QImage::Format_RGB32),
           ico.convertToFormat(QImage::Format_RGB32));
  QCOMPARE(&sharedIcon(kWindowIcon), &icon);

  GameHarness h;
  h.start();
  h.game.frmやった.Show();
  h.game.frm死.Show();
  for (Screen* screen : std::initializer_list<Screen*>{&h.game.form1, &h.game.frmやった, &h.game.frm死})
    QCOMPARE(ScreenView::of(*screen)->windowIcon().cacheKey(), icon.cacheKey());
  QVERIFY(h.click(h.game.frm死.cmdもう一回));
  QCOMPARE(ScreenView::of(h.f())->windowIcon().cacheKey(), icon.cacheKey());
}

// The real boxes, as the program shows them: their buttons read OK and キャンセル with or without Qt's
// Japanese translation.
void LookTest::messageBoxButtonsReadJapanese_data() {
  QTest::addColumn<int>("style");
  QTest::addColumn<bool>("qtTranslation");
  QTest::addColumn<QStringList>("buttons");
  const QStringList ok{"OK"}, okCancel{"OK", "キャンセル"};
  QTest::newRow("OK") << kMsgOk << false << ok;
  QTest::newRow("OK and Cancel, critical") << kMsgOkCancelCritical << false << okCancel;
  QTest::newRow("OK and Cancel, Qt translated") << kMsgOkCancelCritical << true << okCancel;
}

void LookTest::messageBoxButtonsReadJapanese() {
  QFETCH(int, style);
  QFETCH(bool, qtTranslation);
  QFETCH(QStringList, buttons);
  QTranslator qtWords;
  if (qtTranslation) {
    if (!qtWords.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
      QSKIP("Qt's Japanese translation is not installed");
    QApplication::installTranslator(&qtWords);
  }
  QtMessageBoxes boxes(QStringLiteral("カサリンド"), sharedIcon(kWindowIcon));
  QStringList seen;
  qint64 iconKey = 0;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    for (QAbstractButton* button : box->buttons()) seen << button->text();
    iconKey = box->windowIcon().cacheKey();
    box->button(QMessageBox::Ok)->click();
  });
  const int answer = boxes.show(QStringLiteral("やめる？"), style);
  QApplication::removeTranslator(&qtWords);
  seen.sort();
  buttons.sort();
  QCOMPARE(seen, buttons);
  QCOMPARE(answer, kIdOk);
  QCOMPARE(iconKey, sharedIcon(kWindowIcon).cacheKey());
}

// Keyboard play needs the focused button to be seen: many dots of the mark stand out clearly from the
// face, whatever its colour.
void LookTest::focusMarkStandsOutOnEveryFace_data() {
  QTest::addColumn<PickScreen>("screen");
  QTest::addColumn<QString>("button");
  auto form1 = PickScreen([](Kasarindo& g) -> Screen& { return g.form1; });
  auto win = PickScreen([](Kasarindo& g) -> Screen& { return g.frmやった; });
  QTest::newRow("yellow pad") << form1 << "cmd右";
  QTest::newRow("red stop pad") << form1 << "cmd止まる";
  QTest::newRow("orange") << form1 << "cmdEnd";
  QTest::newRow("pale yellow") << form1 << "opt飛ぶ";
  QTest::newRow("red") << win << "cmdおしまい";
  QTest::newRow("yellow") << win << "cmdもう一回2";
}

void LookTest::focusMarkStandsOutOnEveryFace() {
  QFETCH(PickScreen, screen);
  QFETCH(QString, button);
  GameHarness h;
  h.start();
  Screen& shown = screen(h.game);
  shown.Show();
  ButtonWidget* widget = nullptr;
  for (Control* control : shown.controls())
    if (control->name() == button) widget = ScreenView::of(shown)->buttonFor(control);
  QVERIFY(widget);
  QApplication::setActiveWindow(ScreenView::of(shown));
  widget->setFocus(Qt::TabFocusReason);
  QVERIFY(widget->hasFocus());

  const QImage image = widget->grab().toImage();
  // The mark runs 3 pixels inside the edge, over the face just inside the bevel.
  const int face = brightness(image.pixel(2, 2));
  int standingOut = 0;
  for (int x = 3; x < image.width() - 4; ++x)
    if (std::abs(brightness(image.pixel(x, 3)) - face) >= 128) ++standingOut;
  const int length = image.width() - 7;
  QVERIFY2(standingOut >= length / 3, qPrintable(QStringLiteral("face brightness %1: %2 of %3 dots stand out")
                                                     .arg(face)
                                                     .arg(standingOut)
                                                     .arg(length)));
}

// The pad's buttons show only arrows and 止: each carries a name a screen reader speaks, and nothing more.
void LookTest::padButtonsHaveSpokenNames_data() {
  QTest::addColumn<PickButton>("button");
  QTest::addColumn<QString>("name");
  QTest::newRow("up-left") << PickButton([](Form1& f) { return f.cmd左斜め上; }) << "左上へ";
  QTest::newRow("up") << PickButton([](Form1& f) { return f.cmd上; }) << "上へ";
  QTest::newRow("up-right") << PickButton([](Form1& f) { return f.cmd右斜め上; }) << "右上へ";
  QTest::newRow("left") << PickButton([](Form1& f) { return f.cmd左; }) << "左へ";
  QTest::newRow("stop") << PickButton([](Form1& f) { return f.cmd止まる; }) << "止まる";
  QTest::newRow("right") << PickButton([](Form1& f) { return f.cmd右; }) << "右へ";
  QTest::newRow("down-left") << PickButton([](Form1& f) { return f.cmd左斜め下; }) << "左下へ";
  QTest::newRow("down") << PickButton([](Form1& f) { return f.cmd下; }) << "下へ";
  QTest::newRow("down-right") << PickButton([](Form1& f) { return f.cmd右斜め下; }) << "右下へ";
}

void LookTest::padButtonsHaveSpokenNames() {
  QFETCH(PickButton, button);
  QFETCH(QString, name);
  GameHarness h;
  h.start();
  ButtonWidget* widget = ScreenView::of(h.f())->buttonFor(button(h.f()));
  QVERIFY(widget);
  QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(widget);
  QVERIFY(spoken);
  QCOMPARE(spoken->text(QAccessible::Name), name);
  QCOMPARE(widget->toolTip(), QString());
  QCOMPARE(widget->text(), QString());
}

QTEST_MAIN(LookTest)
#include "tst_look.moc"
