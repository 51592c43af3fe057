// The keyboard, as a table: every way of pressing a button (Return, the keypad's Enter, Space) on every
// kind of focused control of each screen, and with nothing focused. Keys go through the window system
// to the window, as a player's do, and Qt hands them to the focused widget or to the window itself.
#include <QtTest>

#include "headless/GameHarness.h"
#include "platform/view/ButtonWidget.h"
#include "platform/view/ScreenView.h"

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
      h.advance(100);
      return h.game.frmやった;
    case Where::Lose:
      h.start();
      h.standOnTheSpray();
      h.advance(100);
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
    s.ended = h.forms.ended();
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

}  // namespace

Q_DECLARE_METATYPE(Where)

class KeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  void pressingButtons_data();
  void pressingButtons();
};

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
  // The window system's news of the windows shown and hidden arrives before the player presses a key.
  QCoreApplication::processEvents();
  QApplication::setActiveWindow(view);
  QCoreApplication::processEvents();
  QVERIFY(view->isActiveWindow());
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

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
