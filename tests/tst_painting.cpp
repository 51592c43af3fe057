#include <QPaintEvent>
#include <QScreen>
#include <QtTest>
#include <functional>

#include "headless/GameHarness.h"
#include "platform/view/ButtonWidget.h"
#include "platform/view/Canvas.h"
#include "platform/view/ScreenView.h"
#include "tests/support/DataFolder.h"
#include "tests/support/KeptFiles.h"
#include "tests/support/PaintedPicture.h"
#include "tests/support/TestScreen.h"
#include "tests/support/WhatHappened.h"

// The game screen repaints only what changed. What the shown window holds after many small repaints
// must be what one full paint draws, and a write that changes nothing must paint nothing.
namespace {

// The offscreen window system keeps each window's backing store, which small repaints patch in place:
// a patch left stale or a trail stays in it. grab() paints the whole window afresh instead.
QImage incremental(QWidget* window) {
  return QGuiApplication::primaryScreen()
      ->grabWindow(window->winId())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

QImage fresh(QWidget* window) {
  return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Counts the paints of a widget and keeps the region of each.
class PaintLog : public QObject {
 public:
  explicit PaintLog(QWidget* widget) { widget->installEventFilter(this); }
  QList<QRegion> regions;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) regions << static_cast<QPaintEvent*>(event)->region();
    return false;
  }
};

ScreenView* shownView(GameHarness& h) {
  h.start();
  ScreenView* view = ScreenView::of(h.f());
  QCoreApplication::processEvents();
  return view;
}

using Write = std::function<void(GameHarness&)>;

// Where each control that paints on the canvas shows, and what: its box while visible, its picture.
struct CanvasState {
  QRect box;
  qint64 picture;
  bool operator==(const CanvasState&) const = default;
};

QHash<const Control*, CanvasState> canvasStates(const Screen& screen) {
  QHash<const Control*, CanvasState> states;
  for (const Control* control : screen.controls()) {
    if (!control->paintsOnCanvas()) continue;
    const auto* image = dynamic_cast<const Image*>(control);
    states.insert(control, {control->Visible() ? Canvas::box(*control) : QRect(),
                            image ? image->Picture().cacheKey() : 0});
  }
  return states;
}

// What changed on the canvas between two states: the old and the new box of every control that moved,
// showed, hid or changed its picture.
QRegion changedBoxes(const QHash<const Control*, CanvasState>& before,
                     const QHash<const Control*, CanvasState>& after) {
  QRegion changed;
  for (auto it = after.cbegin(); it != after.cend(); ++it) {
    if (before.value(it.key()) == it.value()) continue;
    changed += before.value(it.key()).box;
    changed += it.value().box;
  }
  return changed;
}

// How the player reaches a handler outside the passes of the timers.
enum class HandlerEvent { Click, MenuItem, BoxAnswer };

}  // namespace

Q_DECLARE_METATYPE(Write)
Q_DECLARE_METATYPE(HandlerEvent)

class PaintingTest : public QObject {
  Q_OBJECT

 private slots:
  // The cockroach walks into a wall and stays under its edge, flies (the diagonal buttons hide),
  // touches the decoy (the real cheese and the taunt show), lands (the buttons come back) and walks on
  // with the spray after it; once it shows a bigger picture, which the next frame shrinks again. The
  // window is compared after every 20 ms of game time.
  void smallRepaintsAddUpToAFullPaint() {
    GameHarness h;
    ScreenView* view = shownView(h);
    QVERIFY(view->windowHandle()->isExposed());
    Form1& f = h.f();
    struct Step {
      const char* name;
      std::function<void()> action;
      int ticks;  // of 20 ms
    };
    const Step steps[]{
        {"walk up into the top wall", [&] { QVERIFY(h.click(f.cmd上)); }, 100},
        {"take off and fly right along the wall, over the decoy",
         [&] {
           QVERIFY(h.click(f.opt飛ぶ));
           QVERIFY(h.click(f.cmd右));
         },
         100},
        {"land and walk down the right wall",
         [&] {
           QVERIFY(h.click(f.opt着陸));
           QVERIFY(h.click(f.cmd下));
         },
         60},
        {"a bigger picture, then the walking frames again",
         [&] { f.imgゴキブリ->setPicture(builtFrame(QStringLiteral("kinl1.bmp"))); }, 10},
        {"walk down and left along the bottom wall", [&] { QVERIFY(h.click(f.cmd左斜め下)); }, 60},
    };
    int compared = 0;
    for (const Step& step : steps) {
      step.action();
      for (int tick = 0; tick < step.ticks; ++tick) {
        h.advance(20);
        if (!f.Visible())
          QFAIL(qPrintable(QStringLiteral("%1, tick %2: the script needs the game screen, but %3")
                               .arg(QString::fromUtf8(step.name))
                               .arg(tick)
                               .arg(whatHappened(h))));
        QCoreApplication::processEvents();
        const QImage shown = incremental(view);
        if (shown != fresh(view)) {
          const QString shownFile = keptFile(QStringLiteral("incremental.png"));
          const QString freshFile = keptFile(QStringLiteral("fresh.png"));
          shown.save(shownFile);
          fresh(view).save(freshFile);
          QFAIL(qPrintable(QStringLiteral("%1, tick %2: the window differs from a full paint (%3, %4)")
                               .arg(QString::fromUtf8(step.name))
                               .arg(tick)
                               .arg(shownFile, freshFile)));
        }
        ++compared;
      }
    }
    // The script reaches the decoy and the taunt.
    QVERIFY(!f.imgチーズ2->Visible());
    QVERIFY(f.lblこんちくしょ->Visible());
    QVERIFY2(compared >= 300, qPrintable(QString::number(compared)));
  }

  // Flying, with the spray frozen: every pass of the timers that changes the canvas paints it once, when
  // it is over, and that paint holds every change of the pass, several timers' together; a pass that
  // changes nothing paints nothing, and nothing is painted between passes.
  void onePaintPerPass() {
    GameHarness h;
    ScreenView* view = shownView(h);
    Form1& f = h.f();
    QVERIFY(h.click(f.IDMstop));
    QVERIFY(h.click(f.opt飛ぶ));
    QVERIFY(h.click(f.cmd上));
    PaintLog canvas(view->canvas());
    Scheduler& scheduler = h.forms.scheduler();
    const std::function<void()> paintAtTheEnd = scheduler.passEnded;
    QHash<const Control*, CanvasState> before = canvasStates(f);
    QStringList problems;
    int changingPasses = 0, passesOfSeveralChanges = 0;
    qsizetype paintsBefore = 0;
    scheduler.passEnded = [&] {
      if (paintAtTheEnd) paintAtTheEnd();
      const QHash<const Control*, CanvasState> after = canvasStates(f);
      QRegion changed;
      int changes = 0;
      for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (before.value(it.key()) == it.value()) continue;
        changed += before.value(it.key()).box;
        changed += it.value().box;
        ++changes;
      }
      before = after;
      const qsizetype paints = canvas.regions.size() - std::exchange(paintsBefore, canvas.regions.size());
      const QString when = QStringLiteral("the pass at %1 ms").arg(h.clock.nowMs());
      if (changes == 0) {
        if (paints != 0) problems << when + QStringLiteral(" changed nothing and painted");
        return;
      }
      ++changingPasses;
      if (changes > 1) ++passesOfSeveralChanges;
      if (paints != 1)
        problems << when + QStringLiteral(" painted %1 times").arg(paints);
      else if (!(changed - canvas.regions.last()).isEmpty())
        problems << when + QStringLiteral(" left a change unpainted");
    };
    h.advance(1000);
    scheduler.passEnded = paintAtTheEnd;
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1String("; "))));
    QCOMPARE(canvas.regions.size(), qsizetype(changingPasses));
    // The wings every 50 ms, the old man every 200 ms, the cockroach every 20 ms until it reaches the wall.
    QVERIFY2(changingPasses >= 20, qPrintable(QString::number(changingPasses)));
    QVERIFY2(passesOfSeveralChanges >= 4, qPrintable(QString::number(passesOfSeveralChanges)));
  }

  // A tick that moves a picture and then opens a box: the window behind the box already shows the
  // picture where it now is, although the pass of the timers is not over.
  void aBoxShowsTheScreenAsItStands() {
    ScriptedMessageBoxes boxes;
    ManualClock clock;
    Forms forms(clock, boxes, ScreenView::make, QString(), QStringLiteral("test"));
    TestScreen screen(forms, clock);
    forms.dispatch([&] { screen.Show(); });
    ScreenView* view = ScreenView::of(screen);
    QCoreApplication::processEvents();
    QVERIFY(view->windowHandle()->isExposed());
    bool stale = true;
    boxes.script.push_back({kIdOk, [&] { stale = incremental(view) != fresh(view); }});
    screen.onA = [&, moved = false]() mutable {
      if (std::exchange(moved, true)) return;
      screen.imgA->setLeft(screen.imgA->Left() - 900);
      screen.imgA->setTop(screen.imgA->Top() + 150);
      forms.MsgBox(QStringLiteral("open"), kMsgOk);
    };
    forms.dispatch([&] { screen.tmrA->setInterval(100); });
    clock.advance(100);
    QCOMPARE(boxes.shown.size(), qsizetype(1));
    QVERIFY2(!stale, "the box showed the picture where it was before the handler moved it");
  }

  // A click, a menu item and a box's answer, with every timer stopped: what the handler writes, to
  // several controls and in a handler it runs itself, is painted once, when the outermost handler
  // returns and before any later turn of the event loop, and that paint covers every change. Nothing
  // paints while the handler runs, nor afterwards.
  void aHandlerPaintsOnceWhenItReturns_data() {
    QTest::addColumn<HandlerEvent>("event");
    QTest::newRow("a click") << HandlerEvent::Click;
    QTest::newRow("a menu item") << HandlerEvent::MenuItem;
    QTest::newRow("a box's answer") << HandlerEvent::BoxAnswer;
  }

  void aHandlerPaintsOnceWhenItReturns() {
    QFETCH(HandlerEvent, event);
    ScriptedMessageBoxes boxes;
    ManualClock clock;
    Forms forms(clock, boxes, ScreenView::make, QString(), QStringLiteral("test"));
    TestScreen screen(forms, clock);
    forms.dispatch([&] { screen.Show(); });
    ScreenView* view = ScreenView::of(screen);
    QCoreApplication::processEvents();
    QVERIFY(view->windowHandle()->isExposed());
    // A pass of the timers has run, and every timer is stopped since.
    forms.dispatch([&] { screen.tmrA->setInterval(100); });
    clock.advance(100);
    forms.dispatch([&] { screen.tmrA->setEnabled(false); });
    QVERIFY(!forms.scheduler().nextDue());

    PaintLog canvas(view->canvas());
    // The canvas under the button is painted with the button's own look, pressed and released, as Qt
    // repaints a button: those paints are the button's, not the handler's.
    const QRect button = view->buttonFor(screen.cmdGo)->geometry();
    const auto handlerPaints = [&] {
      QList<QRegion> paints;
      for (const QRegion& region : canvas.regions)
        if (!(region - button).isEmpty()) paints << region;
      return paints;
    };
    const QHash<const Control*, CanvasState> before = canvasStates(screen);
    qsizetype paintsWhileHandling = -1;
    const std::function<void()> writes = [&] {
      screen.imgA->setLeft(screen.imgA->Left() - 900);
      screen.imgA->setTop(screen.imgA->Top() + 150);
      forms.dispatch([&] { screen.imgB->setVisible(false); });
      paintsWhileHandling = handlerPaints().size();
    };
    QAction* menuCommand = view->menuBar()->actions().value(0);
    QVERIFY(menuCommand && menuCommand->text() == QLatin1String("go"));
    switch (event) {
      case HandlerEvent::Click:
        screen.onGo = writes;
        QTest::mouseClick(view->buttonFor(screen.cmdGo), Qt::LeftButton);
        break;
      case HandlerEvent::MenuItem:
        screen.onMenu = writes;
        menuCommand->trigger();
        break;
      case HandlerEvent::BoxAnswer:
        screen.onGo = [&] {
          if (forms.MsgBox(QStringLiteral("move?"), kMsgOkCancelCritical) == kIdOk) writes();
        };
        QTest::mouseClick(view->buttonFor(screen.cmdGo), Qt::LeftButton);
        break;
    }

    QVERIFY2(paintsWhileHandling == 0, "the handler's writes were painted before it returned");
    const QList<QRegion> paints = handlerPaints();
    QVERIFY2(paints.size() == 1,
             qPrintable(QStringLiteral("painted %1 times when the handler returned").arg(paints.size())));
    QVERIFY2((changedBoxes(before, canvasStates(screen)) - paints.first()).isEmpty(),
             "the paint left a change unpainted");
    QCoreApplication::processEvents();
    clock.advance(1000);
    QCOMPARE(handlerPaints().size(), qsizetype(1));
  }

  // Every write repaints the control's old and new rectangle and nothing else; a write that leaves
  // everything as it was repaints nothing, on the canvas or on a button.
  void repaintsExactlyWhatChanged_data() {
    QTest::addColumn<Write>("before");
    QTest::addColumn<Write>("write");
    QTest::addColumn<QRegion>("expected");
    const Write asLoaded = [](GameHarness&) {};
    const QRegion nothing;
    // 85 × 77 pixels; places round to the nearest pixel.
    auto roachAt = [](int left, int top) {
      return QRegion(QRect(int(std::lround(left / 15.0)), int(std::lround(top / 15.0)), 85, 77));
    };
    auto row = [&](const char* name, const Write& write, const QRegion& expected) {
      QTest::newRow(name) << asLoaded << write << expected;
    };
    row(
        "same Top", [](GameHarness& h) { h.f().imgゴキブリ->setTop(4560); }, nothing);
    row(
        "same Left", [](GameHarness& h) { h.f().imgゴキブリ->setLeft(1560); }, nothing);
    row(
        "same visibility",
        [](GameHarness& h) {
          h.f().imgゴキブリ->setVisible(true);
          h.f().lblこんちくしょ->setVisible(false);
        },
        nothing);
    row(
        "same geometry",
        [](GameHarness& h) {
          Image* roach = h.f().imgゴキブリ;
          roach->setGeometry(roach->Left(), roach->Top(), roach->Width(), roach->Height());
        },
        nothing);
    row(
        "a button's same place and visibility",
        [](GameHarness& h) {
          h.f().cmd上->setTop(h.f().cmd上->Top());
          h.f().cmd上->setVisible(true);
        },
        nothing);
    QTest::newRow("a movement tick pinned at the top wall") << Write([](GameHarness& h) {
      h.st().roachTop = 50;
      h.forms.dispatch([&h] { h.f().tmr上_Timer(); });
    }) << Write([](GameHarness& h) { h.forms.dispatch([&h] { h.f().tmr上_Timer(); }); })
                                                            << nothing;
    row(
        "less than half a pixel", [](GameHarness& h) { h.f().imgゴキブリ->setTop(4567); },
        roachAt(1560, 4560));
    row(
        "a move", [](GameHarness& h) { h.f().imgゴキブリ->setTop(4690); },
        roachAt(1560, 4560) + roachAt(1560, 4690));
    row(
        "hidden", [](GameHarness& h) { h.f().imgゴキブリ->setVisible(false); }, roachAt(1560, 4560));
    row(
        "a picture of another size",
        [](GameHarness& h) { h.f().imgゴキブリ->setPicture(builtFrame(QStringLiteral("gokifu1.bmp"))); },
        roachAt(1560, 4560) + QRect(QPoint(104, 304), builtFrame(QStringLiteral("gokifu1.bmp")).size()));
    row(
        "the same picture again",
        [](GameHarness& h) { h.f().imgゴキブリ->setPicture(h.f().imgゴキブリ->Picture()); },
        roachAt(1560, 4560));
    row(
        "the taunt shown", [](GameHarness& h) { h.f().lblこんちくしょ->setVisible(true); },
        QRegion(152, 496, 153, 33));
    const Write tauntShown = [](GameHarness& h) { h.f().lblこんちくしょ->setVisible(true); };
    QTest::newRow("the taunt's new caption") << tauntShown << Write([](GameHarness& h) {
      h.f().lblこんちくしょ->setCaption(QStringLiteral("くそっ"));
    }) << QRegion(152, 496, 153, 33);
    QTest::newRow("the taunt's same caption, colours and font") << tauntShown << Write([](GameHarness& h) {
      Label* taunt = h.f().lblこんちくしょ;
      taunt->setCaption(taunt->Caption());
      taunt->setBackColor(taunt->BackColor());
      taunt->setForeColor(taunt->ForeColor());
      taunt->setFont(taunt->Font());
    }) << nothing;
  }

  void repaintsExactlyWhatChanged() {
    QFETCH(Write, before);
    QFETCH(Write, write);
    QFETCH(QRegion, expected);
    GameHarness h;
    ScreenView* view = shownView(h);
    QVERIFY(view->windowHandle()->isExposed());
    before(h);
    QCoreApplication::processEvents();
    PaintLog canvas(view->canvas());
    std::vector<std::unique_ptr<PaintLog>> buttons;
    for (Control* control : h.f().controls())
      if (ButtonWidget* button = view->buttonFor(control))
        buttons.push_back(std::make_unique<PaintLog>(button));

    write(h);
    QCoreApplication::processEvents();

    if (expected.isEmpty()) {
      QCOMPARE(canvas.regions.size(), qsizetype(0));
    } else {
      QCOMPARE(canvas.regions.size(), qsizetype(1));
      QCOMPARE(canvas.regions.first(), expected);
    }
    for (const auto& button : buttons) QCOMPARE(button->regions.size(), qsizetype(0));
  }

  // A button's face is kept between paints and drawn again when its look changes: selected, pressed,
  // focused, or back as it was.
  void buttonFacesFollowTheirLook() {
    GameHarness h;
    ScreenView* view = shownView(h);
    Form1& f = h.f();
    ButtonWidget* fly = view->buttonFor(f.opt飛ぶ);
    ButtonWidget* up = view->buttonFor(f.cmd上);
    const QImage flyIdle = fly->grab().toImage();
    const QImage upIdle = up->grab().toImage();

    QVERIFY(h.click(f.opt飛ぶ));
    QCoreApplication::processEvents();
    const QImage flySelected = fly->grab().toImage();
    QVERIFY(flySelected != flyIdle);
    QVERIFY(h.click(f.opt着陸));
    QCoreApplication::processEvents();
    QCOMPARE(fly->grab().toImage(), flyIdle);

    view->activateWindow();
    up->setFocus();
    QCoreApplication::processEvents();
    QVERIFY(up->hasFocus());
    QVERIFY(up->grab().toImage() != upIdle);
    up->setDown(true);
    const QImage upPressed = up->grab().toImage();
    QVERIFY(upPressed != upIdle);
    up->setDown(false);
    view->buttonFor(f.cmd下)->setFocus();
    QCoreApplication::processEvents();
    QCOMPARE(up->grab().toImage(), upIdle);
  }

  // A look that a handler writes shows at once, and goes back when it is written back.
  void buttonLookWritesShow() {
    GameHarness h;
    ScreenView* view = shownView(h);
    Form1& f = h.f();
    ButtonWidget* end = view->buttonFor(f.cmdEnd);
    const QImage before = end->grab().toImage();
    PaintLog endPaints(end);
    f.cmdEnd->setCaption(QStringLiteral("やめる"));
    QCoreApplication::processEvents();
    QCOMPARE(endPaints.regions.size(), qsizetype(1));
    QVERIFY(end->grab().toImage() != before);
    f.cmdEnd->setCaption(QStringLiteral("終了"));
    QCoreApplication::processEvents();
    QCOMPARE(end->grab().toImage(), before);
  }

  // Pictures are converted once, when assigned, to the 32-bit format the window paints without
  // converting; handlers still read the picture as it was loaded, 8-bit old man included.
  void picturesAreConvertedWhenAssigned() {
    GameHarness h;
    h.start();
    QVERIFY(h.click(h.f().cmd上));
    h.advance(200);
    Image* oldMan = h.f().imgおっさん;
    QCOMPARE(oldMan->Picture(), builtFrame(QStringLiteral("empid1.bmp")));
    QCOMPARE(oldMan->Picture().format(), QImage::Format_Indexed8);
    QCOMPARE(paintedPicture(*oldMan).format(), QImage::Format_RGB32);
    QCOMPARE(paintedPicture(*oldMan), oldMan->Picture().convertToFormat(QImage::Format_RGB32));
    for (Control* control : h.f().controls())
      if (const auto* image = dynamic_cast<const Image*>(control))
        QCOMPARE(paintedPicture(*image).format(), QImage::Format_RGB32);
  }
};

QTEST_MAIN(PaintingTest)
#include "tst_painting.moc"
