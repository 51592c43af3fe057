#pragma once
#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QString>
#include <QTest>

#include "game/SprayIntervals.h"
#include "headless/ManualClock.h"
#include "headless/ProgramEnd.h"
#include "headless/ScriptedMessageBoxes.h"
#include "platform/forms/Forms.h"
#include "platform/view/ButtonWidget.h"
#include "platform/view/ScreenView.h"
#include "screens/Kasarindo.h"

// The whole program on virtual time with scripted boxes, offscreen. By default App.Path is the build
// folder, whose data folder holds the real frame pictures.
//
// Clicks go the way a player's do: a mouse click in the middle of the button as its window shows it, a
// menu item through its action in the window's menu bar. A button that is hidden, covered or on a
// window that is not shown cannot be clicked, and click() says so with false. After every action and
// every advance the events the program posted are delivered, as the event loop would deliver them.
struct GameHarness {
  explicit GameHarness(const QString& appPath = QStringLiteral(KASARINDO_BUILD_DIR))
      : forms(clock, boxes, ScreenView::make, appPath, QStringLiteral("カサリンド")), game(forms) {}

  // What the event loop does once it has the control again: every posted event, in the order posted,
  // then the deletes that were deferred until then (screens unloaded by a handler). Events held back
  // would pile up for the life of the process and make every later delivery walk the whole queue.
  static void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Starts the program; the greeting is answered from the script (OK by default).
  void start() {
    game.start();
    settle();
  }
  void advance(std::int64_t ms) {
    clock.advance(ms);
    settle();
  }

  [[nodiscard]] bool click(Control* button) {
    const ScreenView* view = ScreenView::of(screenOf(button));
    if (!view || !view->isVisible()) return false;
    ButtonWidget* widget = view->buttonFor(button);
    if (!widget) return false;
    const QPoint middle = widget->geometry().center();
    if (widget->parentWidget()->childAt(middle) != widget) return false;
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    settle();
    return true;
  }

  [[nodiscard]] bool click(MenuItem* item) {
    ScreenView* view = ScreenView::of(screenOf(item));
    if (!view || !view->isVisible()) return false;
    QAction* action = menuAction(view, item);
    if (!action || !action->isEnabled() || !action->isVisible() || action->menu()) return false;
    action->trigger();
    settle();
    return true;
  }

  // A click queued as the window system queues input: taken when the event loop next has its turn, as
  // it does between two passes of the timers.
  void postClick(Control* button) {
    ButtonWidget* widget = ScreenView::of(screenOf(button))->buttonFor(button);
    const QPointF middle = QRectF(widget->rect()).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
      QCoreApplication::postEvent(widget, new QMouseEvent(type, middle, widget->mapToGlobal(middle),
                                                          Qt::LeftButton, held, Qt::NoModifier));
    }
  }

  // A key on the widget that has the focus in the screen's window.
  void key(Screen& screen, Qt::Key key) {
    QTest::keyClick(ScreenView::of(screen)->focusWidget(), key);
    settle();
  }

  // The close box of the screen's window.
  void closeBox(Screen& screen) {
    ScreenView::of(screen)->close();
    settle();
  }

  // The player's controls and the game's timers by their names.
  static Control* controlNamed(const Screen& screen, const QString& name) {
    for (Control* c : screen.controls())
      if (c->name() == name) return c;
    return nullptr;
  }
  Timer* timer(const QString& name) { return dynamic_cast<Timer*>(controlNamed(f(), name)); }
  Control* control(const QString& name) { return controlNamed(f(), name); }

  // Starts a game, lets the first spray tick copy the cockroach's place (1560, 4560) into the fields,
  // then freezes the spray from the menu so that it cannot end the game.
  [[nodiscard]] bool startFrozen() {
    start();
    advance(kSprayInterval);
    return click(f().IDMstop);
  }

  // Takes the decoy and puts the cockroach on the real cheese, where the spray's next tick finds it.
  void standOnTheRealCheese() {
    f().imgチーズ2->setVisible(false);
    f().imgチーズ->setVisible(true);
    f().imgゴキブリ->setLeft(660);
    f().imgゴキブリ->setTop(5700);
  }

  // Puts the cockroach where the spray's next tick hits it.
  void standOnTheSpray() {
    f().imgゴキブリ->setLeft(f().img殺虫剤->Left() + 300);
    f().imgゴキブリ->setTop(f().img殺虫剤->Top() + 300);
  }

  Form1& f() { return game.form1; }
  GameScreenState& st() { return game.form1.state; }

  ManualClock clock;
  ScriptedMessageBoxes boxes;
  Forms forms;
  Kasarindo game;
  ProgramEnd end{forms};

 private:
  // Every control sits on a screen, which is its host.
  static const Screen& screenOf(Control* control) { return dynamic_cast<const Screen&>(control->host()); }

  // The action of a menu item, found by following the captions from the menu bar down.
  static QAction* menuAction(ScreenView* view, const MenuItem* item) {
    QList<QAction*> actions = view->menuBar()->actions();
    if (item->parent()) {
      QAction* parent = menuAction(view, item->parent());
      if (!parent || !parent->menu()) return nullptr;
      actions = parent->menu()->actions();
    }
    for (QAction* action : actions)
      if (action->text() == item->Caption()) return action;
    return nullptr;
  }
};
