// The keyboard, as tables: every way of pressing a button (Return, the keypad's Enter, Space) on every
// kind of focused control of each screen, and with nothing focused; Tab, Shift+Tab and the arrows
// through every screen's buttons. Keys go through the window system to the window, as a player's do,
// and Qt hands them to the focused widget or to the window itself.
#include <QtTest>

#include "headless/GameHarness.h"
#include "platform/view/ButtonWidget.h"
#include "platform/view/ScreenView.h"
#include "tests/support/WhatHappened.h"

namespace {

enum class Where { Game, GameFlying, Win, Lose };

struct Press {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};

const Press kPresses[]{
    {"Return", Qt::Key_Return, Qt::NoModifier},
    {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
    {"Space", Qt::Key_Space, Qt::NoModifier},
};

// Brings the game to the screen a row starts on: walking right (or flying right) with the spray frozen,
// or the win or the lose screen after a real hand-over.
Screen& reach(GameHarness& h, Where where) {
  Form1& f = h.f();
  switch (where) {
    case Where::Game:
    case Where::GameFlying:
      if (!h.startFrozen()) qFatal("the menu cannot be clicked");
      if (where == Where::GameFlying && !h.click(f.opt飛ぶ)) qFatal("飛ぶ cannot be clicked");
      if (!h.click(f.cmd右)) qFatal("右 cannot be clicked");
      return f;
    case Where::Win:
      h.start();
      h.standOnTheRealCheese();
      h.advance(kSprayInterval);
      if (!h.game.frmやった.Visible())
        qFatal("%s", qPrintable(QStringLiteral("no win screen: ") + whatHappened(h)));
      return h.game.frmやった;
    case Where::Lose:
      h.start();
      h.standOnTheSpray();
      h.advance(kSprayInterval);
      if (!h.game.frm死.Visible())
        qFatal("%s", qPrintable(QStringLiteral("no lose screen: ") + whatHappened(h)));
      return h.game.frm死;
  }
  qFatal("no such screen");
}

// What the player can tell has happened, in a few words.
struct Situation {
  qsizetype boxes = 0;
  bool ended = false;
  bool gameShown = false;
  bool winShown = false;
  bool loseShown = false;
  bool flying = false;
  QString moving;

  static Situation of(GameHarness& h) {
    Situation s;
    Form1& f = h.f();
    s.boxes = h.boxes.shown.size();
    s.ended = h.end.ended();
    s.gameShown = f.Visible();
    s.winShown = h.game.frmやった.Visible();
    s.loseShown = h.game.frm死.Visible();
    if (!f.isLoaded()) return s;
    s.flying = f.state.flying != 0;
    for (Timer* move :
         {f.tmr左, f.tmr左斜め上, f.tmr左斜め下, f.tmr右斜め上, f.tmr右, f.tmr右斜め下, f.tmr上, f.tmr下})
      if (move->Enabled() && move->Interval() > 0) s.moving = move->name().mid(3);
    return s;
  }

  // What changed from before to now.
  QString since(const Situation& before, GameHarness& h) const {
    if (ended) return QStringLiteral("ends the program");
    if (gameShown && !before.gameShown && !winShown && !loseShown) return QStringLiteral("plays again");
    if (boxes > before.boxes) return QStringLiteral("asks ") + h.boxes.shown.last().prompt;
    QStringList changes;
    if (gameShown != before.gameShown || winShown != before.winShown || loseShown != before.loseShown)
      changes << QStringLiteral("changes screens");
    if (flying != before.flying) changes << (flying ? QStringLiteral("flies") : QStringLiteral("lands"));
    if (moving != before.moving)
      changes << (moving.isEmpty() ? QStringLiteral("stops") : QStringLiteral("moves ") + moving);
    return changes.isEmpty() ? QStringLiteral("nothing") : changes.join(QStringLiteral(", "));
  }
};

// Shows the screen's window as the active one, once the window system's news of the windows shown and
// hidden has arrived, as it has before the player presses a key.
bool activate(Screen& screen) {
  QCoreApplication::processEvents();
  QApplication::setActiveWindow(ScreenView::of(screen));
  QCoreApplication::processEvents();
  return ScreenView::of(screen)->isActiveWindow();
}

// The name of the control whose button has the focus in the screen's window; empty for none.
QString focused(Screen& screen) {
  auto* button = dynamic_cast<ButtonWidget*>(ScreenView::of(screen)->focusWidget());
  return button && button->hasFocus() ? button->control()->name() : QString();
}

void focusOn(Screen& screen, const QString& name) {
  ScreenView::of(screen)->buttonFor(GameHarness::controlNamed(screen, name))->setFocus(Qt::TabFocusReason);
}

// A key sent to the window, as the window system delivers it; X11 sends Shift+Tab as Backtab with Shift
// held.
void key(Screen& screen, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(ScreenView::of(screen)->windowHandle(), key, modifiers);
}

}  // namespace

Q_DECLARE_METATYPE(Where)

class KeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  void openingFocus_data();
  void openingFocus();
  void pressingButtons_data();
  void pressingButtons();
  void tabOrder_data();
  void tabOrder();
  void arrows_data();
  void arrows();
  void flyingAndLandingByTabAndSpace();
};

void KeyboardTest::openingFocus_data() {
  QTest::addColumn<Where>("where");
  QTest::addColumn<QString>("focus");
  QTest::addColumn<QString>("effect");
  QTest::newRow("game") << Where::Game << "cmd右斜め下"
                        << "moves 右斜め下";
  QTest::newRow("win") << Where::Win << "cmdおしまい"
                       << "ends the program";
  QTest::newRow("lose") << Where::Lose << "cmdEnd"
                        << "ends the program";
}

// Each screen opens with the focus on its first button by tab position, and Return presses it.
void KeyboardTest::openingFocus() {
  QFETCH(Where, where);
  QFETCH(QString, focus);
  QFETCH(QString, effect);
  GameHarness h;
  if (where == Where::Game) h.start();
  Screen& screen = where == Where::Game ? h.f() : reach(h, where);
  QVERIFY(activate(screen));
  QCOMPARE(focused(screen), focus);
  const Situation before = Situation::of(h);
  key(screen, Qt::Key_Return);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCOMPARE(Situation::of(h).since(before, h), effect);
}

void KeyboardTest::pressingButtons_data() {
  QTest::addColumn<Where>("where");
  QTest::addColumn<QString>("focus");  // empty: nothing has the focus
  QTest::addColumn<int>("press");
  QTest::addColumn<QString>("effect");

  const QString nothing = QStringLiteral("nothing");
  const QString stops = QStringLiteral("stops");
  struct Focus {
    Where where;
    const char* what;
    const char* control;
    QString onEnter;
    QString onSpace;
  };
  // Enter clicks the focused command button, or else the default button 止; Space clicks the focused
  // button of either kind. The result screens have no default button.
  const Focus focuses[]{
      {Where::Game, "a pad arrow", "cmd下", "moves 下", "moves 下"},
      {Where::Game, "the pad's 止, the default button", "cmd止まる", stops, stops},
      {Where::Game, "終了", "cmdEnd", "asks やめる？", "asks やめる？"},
      {Where::Game, "the option 飛ぶ", "opt飛ぶ", stops, "flies"},
      {Where::Game, "the option 着陸, selected", "opt着陸", stops, nothing},
      {Where::GameFlying, "the option 着陸", "opt着陸", stops, "lands"},
      {Where::Game, "nothing", "", stops, nothing},
      {Where::Win, "おしまい", "cmdおしまい", "ends the program", "ends the program"},
      {Where::Win, "もう一回", "cmdもう一回2", "plays again", "plays again"},
      {Where::Win, "nothing", "", nothing, nothing},
      {Where::Lose, "おしまい", "cmdEnd", "ends the program", "ends the program"},
      {Where::Lose, "もう一回", "cmdもう一回", "plays again", "plays again"},
      {Where::Lose, "nothing", "", nothing, nothing},
  };
  const char* screens[]{"game", "game, flying", "win", "lose"};
  for (const Focus& focus : focuses) {
    for (int press = 0; press < int(std::size(kPresses)); ++press) {
      const bool space = kPresses[press].key == Qt::Key_Space;
      QTest::addRow("%s: %s on %s", screens[int(focus.where)], kPresses[press].name, focus.what)
          << focus.where << QString::fromUtf8(focus.control) << press
          << (space ? focus.onSpace : focus.onEnter);
    }
  }
}

void KeyboardTest::pressingButtons() {
  QFETCH(Where, where);
  QFETCH(QString, focus);
  QFETCH(int, press);
  QFETCH(QString, effect);
  GameHarness h;
  Screen& screen = reach(h, where);
  QVERIFY(screen.Visible());
  ScreenView* view = ScreenView::of(screen);
  QVERIFY(activate(screen));
  if (focus.isEmpty()) {
    if (QWidget* focused = view->focusWidget()) focused->clearFocus();
    QCOMPARE(view->focusWidget(), nullptr);
  } else {
    ButtonWidget* button = view->buttonFor(GameHarness::controlNamed(screen, focus));
    QVERIFY(button);
    button->setFocus(Qt::TabFocusReason);
    QCOMPARE(view->focusWidget(), button);
  }
  // The quit question is answered with Cancel: the game goes on as it was.
  h.boxes.script.push_back({kIdCancel, {}});

  const Situation before = Situation::of(h);
  QTest::keyClick(view->windowHandle(), kPresses[press].key, kPresses[press].modifiers);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCOMPARE(Situation::of(h).since(before, h), effect);
}

void KeyboardTest::tabOrder_data() {
  QTest::addColumn<Where>("where");
  QTest::addColumn<QStringList>("order");
  const QStringList pad{"cmd右斜め下", "cmd下",       "cmd左斜め下", "cmd右",      "cmd止まる",
                        "cmd左",       "cmd右斜め上", "cmd上",       "cmd左斜め上"};
  const QStringList straight{"cmd下", "cmd右", "cmd止まる", "cmd左", "cmd上"};
  const QStringList rest{"cmdEnd", "opt飛ぶ", "opt着陸"};
  QTest::newRow("game, landed: every button") << Where::Game << pad + rest;
  QTest::newRow("game, flying: the diagonals hidden") << Where::GameFlying << straight + rest;
  QTest::newRow("win") << Where::Win << QStringList{"cmdおしまい", "cmdもう一回2"};
  QTest::newRow("lose") << Where::Lose << QStringList{"cmdEnd", "cmdもう一回"};
}

// Tab visits every shown button once, in the order of their tab positions, and comes round to the
// first; Shift+Tab goes back the same way. Neither presses anything.
void KeyboardTest::tabOrder() {
  QFETCH(Where, where);
  QFETCH(QStringList, order);
  GameHarness h;
  Screen& screen = reach(h, where);
  QVERIFY(activate(screen));
  focusOn(screen, order.first());
  const Situation before = Situation::of(h);

  QStringList forward;
  for (qsizetype i = 0; i < order.size(); ++i) {
    key(screen, Qt::Key_Tab);
    forward << focused(screen);
  }
  QCOMPARE(forward, order.mid(1) << order.first());

  QStringList backward;
  for (qsizetype i = 0; i < order.size(); ++i) {
    key(screen, Qt::Key_Backtab, Qt::ShiftModifier);
    backward << focused(screen);
  }
  QCOMPARE(backward, QStringList(order.rbegin(), order.rend()));
  QCOMPARE(Situation::of(h).since(before, h), QStringLiteral("nothing"));
}

void KeyboardTest::arrows_data() {
  QTest::addColumn<Where>("where");
  QTest::addColumn<QString>("from");
  QTest::addColumn<int>("key");
  QTest::addColumn<QString>("to");
  // Left and Up go back one tab position, Right and Down forward one, as on any push button: the pad's
  // arrows follow the tab order, not the picture, and an option button moves the focus, never the
  // selection.
  struct Row {
    Where where;
    const char* from;
    Qt::Key key;
    const char* to;
  };
  const Row rows[]{
      {Where::Game, "cmd止まる", Qt::Key_Left, "cmd右"},
      {Where::Game, "cmd止まる", Qt::Key_Up, "cmd右"},
      {Where::Game, "cmd止まる", Qt::Key_Right, "cmd左"},
      {Where::Game, "cmd止まる", Qt::Key_Down, "cmd左"},
      {Where::Game, "opt飛ぶ", Qt::Key_Down, "opt着陸"},
      {Where::Game, "opt飛ぶ", Qt::Key_Right, "opt着陸"},
      {Where::Game, "opt着陸", Qt::Key_Up, "opt飛ぶ"},
      {Where::Game, "opt着陸", Qt::Key_Right, "cmd右斜め下"},
      {Where::GameFlying, "opt着陸", Qt::Key_Up, "opt飛ぶ"},
      {Where::GameFlying, "opt着陸", Qt::Key_Down, "cmd下"},
      {Where::GameFlying, "opt飛ぶ", Qt::Key_Left, "cmdEnd"},
      {Where::Lose, "cmdEnd", Qt::Key_Right, "cmdもう一回"},
      {Where::Win, "cmdおしまい", Qt::Key_Up, "cmdもう一回2"},
  };
  const char* screens[]{"game", "game, flying", "win", "lose"};
  for (const Row& row : rows)
    QTest::addRow("%s: %s, %s", screens[int(row.where)], row.from, qPrintable(QTest::toString(row.key)))
        << row.where << QString::fromUtf8(row.from) << int(row.key) << QString::fromUtf8(row.to);
}

void KeyboardTest::arrows() {
  QFETCH(Where, where);
  QFETCH(QString, from);
  QFETCH(int, key);
  QFETCH(QString, to);
  GameHarness h;
  Screen& screen = reach(h, where);
  QVERIFY(activate(screen));
  focusOn(screen, from);
  const Situation before = Situation::of(h);
  ::key(screen, Qt::Key(key));
  QCOMPARE(focused(screen), to);
  QCOMPARE(Situation::of(h).since(before, h), QStringLiteral("nothing"));
}

// A keyboard player, from the focus the game screen opens with: Tab to 飛ぶ and Space takes off, Tab
// on to 着陸 and Space lands, whichever of the two is selected.
void KeyboardTest::flyingAndLandingByTabAndSpace() {
  GameHarness h;
  QVERIFY(h.startFrozen());
  Form1& f = h.f();
  QVERIFY(activate(f));
  focusOn(f, QStringLiteral("cmd右斜め下"));
  auto tabTo = [&](const QString& name) {
    for (int presses = 0; presses < 12 && focused(f) != name; ++presses) key(f, Qt::Key_Tab);
    return focused(f) == name;
  };
  QVERIFY(tabTo(QStringLiteral("opt飛ぶ")));
  key(f, Qt::Key_Space);
  QVERIFY(f.state.flying != 0 && f.opt飛ぶ->Value());
  QVERIFY(tabTo(QStringLiteral("opt着陸")));
  key(f, Qt::Key_Space);
  QVERIFY(f.state.flying == 0 && f.opt着陸->Value());
  QCOMPARE(focused(f), QStringLiteral("opt着陸"));
  QVERIFY(tabTo(QStringLiteral("opt飛ぶ")));
  key(f, Qt::Key_Space);
  QVERIFY(f.state.flying != 0);
  key(f, Qt::Key_Backtab, Qt::ShiftModifier);
  QCOMPARE(focused(f), QStringLiteral("cmdEnd"));
  key(f, Qt::Key_Tab);
  key(f, Qt::Key_Tab);
  QCOMPARE(focused(f), QStringLiteral("opt着陸"));
  key(f, Qt::Key_Space);
  QVERIFY(f.state.flying == 0);
}

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
