#include <QAccessible>
#include <QtTest>

#include "headless/GameHarness.h"

using Setup = std::function<Control*(GameHarness&)>;
Q_DECLARE_METATYPE(Setup)

// The accessible actions of the game's buttons, asked of their accessibility interfaces as the AT-SPI
// bridge asks them: a button the player can click offers its click, Press or Toggle, and the focus; a
// button the player cannot click, hidden or disabled, offers nothing, and a click that reaches it all
// the same does nothing.
class Actions : public QObject {
  Q_OBJECT

 private slots:
  void offeredWhereThePlayerCanClick_data();
  void offeredWhereThePlayerCanClick();
  void aClickOnAHiddenButtonDoesNothing();
};

void Actions::offeredWhereThePlayerCanClick_data() {
  QTest::addColumn<Setup>("setup");
  QTest::addColumn<QStringList>("offered");
  const QStringList press{QAccessibleActionInterface::pressAction(),
                          QAccessibleActionInterface::setFocusAction()};
  const QStringList toggle{QAccessibleActionInterface::toggleAction(),
                           QAccessibleActionInterface::setFocusAction()};
  QTest::newRow("a pad button") << Setup([](GameHarness& h) -> Control* { return h.f().cmd右斜め上; })
                                << press;
  QTest::newRow("飛ぶ") << Setup([](GameHarness& h) -> Control* { return h.f().opt飛ぶ; }) << toggle;
  QTest::newRow("a diagonal pad button in flight") << Setup([](GameHarness& h) -> Control* {
    if (!h.click(h.f().opt飛ぶ)) return nullptr;
    return h.f().cmd右斜め上;
  }) << QStringList{};
  QTest::newRow("a disabled button") << Setup([](GameHarness& h) -> Control* {
    ScreenView::of(h.f())->buttonFor(h.f().cmd上)->setEnabled(false);
    return h.f().cmd上;
  }) << QStringList{};
  QTest::newRow("the game screen's button behind the lose screen") << Setup([](GameHarness& h) -> Control* {
    h.standOnTheSpray();
    h.advance(100);
    if (!h.game.frm死.Visible() || h.f().Visible()) return nullptr;
    return h.f().cmd上;
  }) << QStringList{};
}

void Actions::offeredWhereThePlayerCanClick() {
  QFETCH(Setup, setup);
  QFETCH(QStringList, offered);
  GameHarness h;
  h.start();
  Control* control = setup(h);
  QVERIFY2(control, "the setup did not come about");
  ButtonWidget* widget = ScreenView::of(h.f())->buttonFor(control);
  QAccessibleInterface* button = QAccessible::queryAccessibleInterface(widget);
  QVERIFY(button && button->actionInterface());
  QCOMPARE(button->actionInterface()->actionNames(), offered);
  if (!offered.isEmpty()) return;
  // Asked all the same, by a client that kept the button: neither pressed nor clicked. A Press shows
  // the button held down at once and clicks it a moment later.
  bool clicked = false;
  control->event = [&clicked] { clicked = true; };
  button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  QVERIFY(!widget->isDown());
  button->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  QVERIFY(!clicked);
}

// What a Press that a client asked for while the button showed ends in, once flight has hidden it: the
// button's click. It goes no further, and the cockroach stays where it stood.
void Actions::aClickOnAHiddenButtonDoesNothing() {
  GameHarness h;
  QVERIFY(h.startFrozen());
  QVERIFY(h.click(h.f().opt飛ぶ));
  const QPointF stood(h.f().imgゴキブリ->Left(), h.f().imgゴキブリ->Top());
  ScreenView::of(h.f())->buttonFor(h.f().cmd右斜め上)->click();
  h.advance(1000);
  QCOMPARE(QPointF(h.f().imgゴキブリ->Left(), h.f().imgゴキブリ->Top()), stood);
}

QTEST_MAIN(Actions)
#include "tst_actions.moc"
