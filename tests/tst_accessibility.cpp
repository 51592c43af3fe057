/*
 * Drives a GameHarness to each screen or change and compares what Qt's accessibility layer reports
 * against plain strings. tree() walks a window's interfaces into sorted one-line descriptions,
 * while record(), installed once as the update handler, appends selected events to the static
 * events list, which each test clears just before the action it checks. describe() and roleName()
 * give both the same form, so the expected lists in the data functions can be written as text.
 */
#include <QAccessible>
#include <QtTest>

#include "headless/GameHarness.h"

// What a screen reader finds through Qt's accessibility interfaces: the windows named by their captions,
// every button named, 飛ぶ and 着陸 as radio buttons checked as the game's mode is, the labels as
// notifications while they show, the images not at all; and the events sent when any of that changes.
class Accessibility : public QObject {
  Q_OBJECT

  // The events of one action, as text: "<event> <role> <name>[ checked]".
  static inline QStringList events;

  // Only checkable interfaces get checked or unchecked; invisible is added for an interface shown
  // nowhere yet, as in "RadioButton 着陸 checked invisible" while the game screen is still loading.
  static QString describe(QAccessibleInterface* iface) {
    QString text = QStringLiteral("%1 %2").arg(roleName(iface->role()), iface->text(QAccessible::Name));
    const QAccessible::State state = iface->state();
    if (state.checkable) text += state.checked ? QStringLiteral(" checked") : QStringLiteral(" unchecked");
    if (state.invisible) text += QStringLiteral(" invisible");
    return text;
  }

  static QString roleName(QAccessible::Role role) {
    switch (role) {
      case QAccessible::Button:
        return QStringLiteral("Button");
      case QAccessible::RadioButton:
        return QStringLiteral("RadioButton");
      case QAccessible::Notification:
        return QStringLiteral("Notification");
      case QAccessible::Graphic:
        return QStringLiteral("Graphic");
      // Any other role prints as its number, so an unexpected role fails the comparison visibly.
      default:
        return QString::number(role);
    }
  }

  static void record(QAccessibleEvent* event) {
    QAccessibleInterface* iface = event->accessibleInterface();
    if (!iface) return;
    QString type;
    // Radio buttons count only when their checked state changed; every other role except
    // Notification is dropped, and of notifications only creation, show, hide and destruction are
    // kept.
    if (event->type() == QAccessible::StateChanged && iface->role() == QAccessible::RadioButton &&
        static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().checked)
      type = QStringLiteral("checked-changed");
    else if (iface->role() != QAccessible::Notification)
      return;
    else if (event->type() == QAccessible::ObjectCreated)
      type = QStringLiteral("added");
    else if (event->type() == QAccessible::ObjectShow)
      type = QStringLiteral("show");
    else if (event->type() == QAccessible::ObjectHide)
      type = QStringLiteral("hide");
    else if (event->type() == QAccessible::ObjectDestroyed)
      type = QStringLiteral("removed");
    else
      return;
    events << type + QLatin1Char(' ') + describe(iface);
  }

  // Every button and text in the window's tree, sorted; the window's name first.
  static QStringList tree(Screen& screen) {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(ScreenView::of(screen));
    QStringList found;
    walk(window, found);
    found.sort();
    // Prepended after sorting, so the window stays first whatever its name sorts to; the tests
    // sort their expected lists the same way.
    found.prepend(QStringLiteral("window ") + window->text(QAccessible::Name));
    return found;
  }

  static void walk(QAccessibleInterface* iface, QStringList& found) {
    for (int i = 0; i < iface->childCount(); ++i) {
      QAccessibleInterface* child = iface->child(i);
      // Each child must map back to its index and parent, the links a screen reader follows to
      // move back up the tree.
      QVERIFY2(child, "a child index without its interface");
      QCOMPARE(iface->indexOfChild(child), i);
      QCOMPARE(child->parent(), iface);
      switch (child->role()) {
        case QAccessible::Button:
        case QAccessible::RadioButton:
        case QAccessible::Notification:
        // Graphic is collected rather than walked so that any image exposed to a screen reader
        // shows up and fails the comparison, since no expected list holds one.
        case QAccessible::Graphic:
          found << describe(child);
          break;
        default:
          walk(child, found);
      }
    }
  }

  // The cockroach on the decoy, the real cheese or the spray; the spray's next tick finds it there.
  static void onTheDecoy(GameHarness& h) {
    h.f().imgゴキブリ->setLeft(h.f().imgチーズ2->Left() + 300);
    h.f().imgゴキブリ->setTop(h.f().imgチーズ2->Top() + 300);
    h.advance(kSprayInterval);
  }
  static void win(GameHarness& h) {
    h.standOnTheRealCheese();
    h.advance(kSprayInterval);
  }
  static void lose(GameHarness& h) {
    h.standOnTheSpray();
    h.advance(kSprayInterval);
  }

  static QStringList padButtons(bool diagonalsShown) {
    QStringList pad;
    // The straight moves and stop are always listed as shown; the diagonals carry invisible while
    // the cockroach flies.
    for (const char* name : {"上へ", "下へ", "右へ", "左へ", "止まる"})
      pad << QStringLiteral("Button ") + QString::fromUtf8(name);
    for (const char* name : {"左上へ", "右上へ", "左下へ", "右下へ"})
      pad << QStringLiteral("Button ") + QString::fromUtf8(name) +
                 (diagonalsShown ? QString() : QStringLiteral(" invisible"));
    return pad;
  }

 private slots:
  void initTestCase() {
    // Installed before any harness exists, so every test's events reach record.
    QAccessible::installUpdateHandler(record);
    // Qt sends events only while a screen reader's bus is there: see a11y_session.sh.
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 20000);
  }

  void screensAsAScreenReaderFindsThem_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("the game, landed") << "game"
                                      << (QStringList{"window カサリンド", "RadioButton 着陸 checked",
                                                      "RadioButton 飛ぶ unchecked", "Button 終了"}
                                          << padButtons(true));
    QTest::newRow("the game, flying: the diagonals hidden")
        << "flying"
        << (QStringList{"window カサリンド", "RadioButton 着陸 unchecked", "RadioButton 飛ぶ checked",
                        "Button 終了"}
            << padButtons(false));
    QTest::newRow("the game, the decoy found")
        << "decoy"
        << (QStringList{"window カサリンド", "RadioButton 着陸 checked", "RadioButton 飛ぶ unchecked",
                        "Button 終了", "Notification こんちくしょ～"}
            << padButtons(true));
    QTest::newRow("the win screen") << "win"
                                    << QStringList{"window やった", "Button もう一回", "Button おしまい",
                                                   "Notification おめでトゥ～"};
    QTest::newRow("the lose screen") << "lose"
                                     << QStringList{"window ざんねん", "Button もう一回", "Button おしまい",
                                                    "Notification ざんねんでした"};
  }

  void screensAsAScreenReaderFindsThem() {
    QFETCH(QString, screen);
    QFETCH(QStringList, expected);
    GameHarness h;
    h.start();
    Screen* shown = &h.f();
    if (screen == "flying") QVERIFY(h.click(h.f().opt飛ぶ));
    if (screen == "decoy") onTheDecoy(h);
    if (screen == "win") {
      win(h);
      // Winning or losing hides the game screen, so the tree compared is the result screen's.
      shown = &h.game.frmやった;
    }
    if (screen == "lose") {
      lose(h);
      shown = &h.game.frm死;
    }
    QVERIFY(shown->Visible());
    // The window line is kept first and the rest sorted, matching the order tree() returns.
    const QString window = expected.takeFirst();
    expected.sort();
    expected.prepend(window);
    QCOMPARE(tree(*shown), expected);
  }

  void modeChangesAreAnnounced_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("飛ぶ") << QStringList{"飛ぶ"}
                          << QStringList{"checked-changed RadioButton 着陸 unchecked",
                                         "checked-changed RadioButton 飛ぶ checked"};
    QTest::newRow("飛ぶ, then 着陸") << QStringList{"飛ぶ", "着陸"}
                                     << QStringList{"checked-changed RadioButton 着陸 unchecked",
                                                    "checked-changed RadioButton 飛ぶ checked",
                                                    "checked-changed RadioButton 飛ぶ unchecked",
                                                    "checked-changed RadioButton 着陸 checked"};
    // 着陸 is already checked after start, so clicking it changes nothing and sends no event.
    QTest::newRow("着陸 again: nothing changes") << QStringList{"着陸"} << QStringList{};
  }

  void modeChangesAreAnnounced() {
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, expected);
    GameHarness h;
    h.start();
    // Cleared after start so that the game's own selection of 着陸 during load is left out here;
    // theGameSelectingLandIsAnnounced checks that one.
    events.clear();
    for (const QString& click : clicks) QVERIFY(h.click(click == "飛ぶ" ? h.f().opt飛ぶ : h.f().opt着陸));
    QCOMPARE(events, expected);
  }

  // The game's own selection of 着陸, when the game screen loads, is announced too, before the window
  // shows.
  void theGameSelectingLandIsAnnounced() {
    GameHarness h;
    // Cleared before start, so the selection made while the game screen loads is caught; it comes
    // invisible because the window has not shown yet.
    events.clear();
    h.start();
    QCOMPARE(events, QStringList{"checked-changed RadioButton 着陸 checked invisible"});
  }

  // A label is announced as it shows and as it goes, by itself or with its window, once each time; a
  // label going says it is hidden, so that a screen reader reading it then finds it gone.
  void labelsAreAnnouncedAsTheyComeAndGo_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("the decoy found") << "decoy"
                                     << QStringList{"added Notification こんちくしょ～",
                                                    "show Notification こんちくしょ～"};
    QTest::newRow("the taunt hidden again") << "hide taunt"
                                            << QStringList{"hide Notification こんちくしょ～ invisible",
                                                           "removed Notification こんちくしょ～ invisible"};
    QTest::newRow("lost: ざんねんでした shows with its window, the taunt goes with the game screen")
        << "lose"
        << QStringList{"show Notification ざんねんでした", "hide Notification こんちくしょ～ invisible"};
    QTest::newRow("won: the same") << "win"
                                   << QStringList{"show Notification おめでトゥ～",
                                                  "hide Notification こんちくしょ～ invisible"};
  }

  void labelsAreAnnouncedAsTheyComeAndGo() {
    QFETCH(QString, action);
    QFETCH(QStringList, expected);
    GameHarness h;
    h.start();
    // Every action except decoy starts with the taunt already showing, so only its hiding or its
    // going with the game screen is recorded after the clear.
    if (action != "decoy") onTheDecoy(h);
    QVERIFY(h.f().Visible());
    events.clear();
    if (action == "decoy") onTheDecoy(h);
    if (action == "hide taunt") h.f().lblこんちくしょ->setVisible(false);
    if (action == "lose") lose(h);
    if (action == "win") win(h);
    QCOMPARE(events, expected);
  }
};

// Runs the slots in order under a QApplication, which the accessibility interfaces need.
QTEST_MAIN(Accessibility)
#include "tst_accessibility.moc"
