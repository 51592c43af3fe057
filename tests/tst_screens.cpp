/*
 * Tests how screens are loaded, shown, hidden and unloaded, and when the program ends. Each test
 * builds a Fixture: a manual clock, scripted message boxes, a Forms built from both with
 * ScreenView::make for windows, a ProgramEnd watching the Forms, and two TestScreens. Handlers go
 * through forms.dispatch or a real button click, and time moves only through clock.advance, which
 * fires the timers that fall due. realMessageBoxes alone uses the real Qt boxes, answered from
 * inside their own event loop.
 */
#include <QMessageBox>
#include <QPointer>
#include <QtTest>

#include "headless/ManualClock.h"
#include "headless/ProgramEnd.h"
#include "headless/ScriptedMessageBoxes.h"
#include "platform/forms/FormsError.h"
#include "platform/forms/MessageBoxes.h"
#include "platform/view/ButtonWidget.h"
#include "platform/view/QtMessageBoxes.h"
#include "platform/view/ScreenView.h"
#include "tests/support/TestScreen.h"

// Screens and the dispatcher: what load, Show, Visible and Unload do, and when the program ends.
class ScreenLifecycle : public QObject {
  Q_OBJECT

  struct Fixture {
    ManualClock clock;
    ScriptedMessageBoxes boxes;
    // Fields are built in declaration order, so forms must follow clock and boxes, and end and the
    // screens must follow forms; reordering them would hand unbuilt members to a constructor.
    Forms forms{clock, boxes, ScreenView::make, QStringLiteral("/nonexistent"), QStringLiteral("test")};
    ProgramEnd end{forms};
    TestScreen a{forms, clock, QStringLiteral("frmA")};
    TestScreen b{forms, clock, QStringLiteral("frmB")};
    // Runs the handler the way the Forms dispatcher runs an event, so Show and Unload behave as
    // they do in the game.
    void run(const std::function<void()>& handler) { forms.dispatch(handler); }
  };

 private slots:
  void showLoadsOnceAndRunsFormLoadBeforeShowing() {
    Fixture f;
    // Starts true so that the check below also fails if onLoad never ran.
    bool visibleDuringLoad = true;
    f.a.onLoad = [&] { visibleDuringLoad = f.a.Visible() || ScreenView::of(f.a)->isVisible(); };
    f.run([&] { f.a.Show(); });
    // Showing a screen that is already loaded must not load it again, so loads stays at 1.
    f.run([&] { f.a.Show(); });
    QCOMPARE(f.a.loads, 1);
    QVERIFY(!visibleDuringLoad);
    QVERIFY(f.a.Visible());
    QVERIFY(ScreenView::of(f.a)->isVisible());
  }

  void variablesSurviveUnloadWhileControlsAreMadeAfresh() {
    Fixture f;
    // frmB stays loaded, so unloading frmA later does not end the program.
    f.run([&] { f.b.Show(); });
    f.run([&] {
      f.a.Show();
      f.a.variable = 42;
      // These changes to controls are undone by the reload, while the plain member variable keeps
      // 42.
      f.a.imgA->setLeft(9999);
      f.a.tmrA->setInterval(100);
      f.a.cmdGo->setVisible(false);
    });
    f.run([&] { f.forms.Unload(f.a); });
    QVERIFY(!f.a.isLoaded());
    f.clock.advance(500);
    QVERIFY(f.a.log.isEmpty());  // its timers stopped with it
    f.run([&] { f.a.Show(); });
    QCOMPARE(f.a.variable, 42);
    QCOMPARE(f.a.loads, 2);
    // The reload brings back the control's starting position, not the 9999 set before the unload.
    QCOMPARE(f.a.imgA->Left(), 1500.0f);
    // A fresh timer is unarmed again, interval 0.
    QCOMPARE(f.a.tmrA->Interval(), 0);
    QVERIFY(f.a.cmdGo->Visible());
  }

  void hiddenScreenStaysLoadedAndItsTimersTick() {
    Fixture f;
    f.run([&] {
      f.a.Show();
      f.a.tmrA->setInterval(100);
      f.a.setVisible(false);
    });
    f.clock.advance(200);
    QVERIFY(f.a.isLoaded());
    QVERIFY(!ScreenView::of(f.a)->isVisible());
    // The timer ticks at 100 and 200 although its window is hidden, because hiding does not unload
    // the screen.
    QCOMPARE(f.a.log, (QList<QString>{"A@100", "A@200"}));
  }

  void unloadOfAScreenNotLoadedDoesNothing() {
    Fixture f;
    f.run([&] { f.a.Show(); });
    // frmB was never loaded, so this neither touches frmA nor ends the program.
    f.run([&] { f.forms.Unload(f.b); });
    QVERIFY(f.a.Visible());
    QVERIFY(!f.end.ended());
  }

  void handlerRunsOnAfterUnloadingItsOwnScreenAndTheProgramEndsAfterIt() {
    Fixture f;
    f.run([&] { f.a.Show(); });
    bool endedInside = true;
    QString captionAfterUnload;
    f.a.onGo = [&] {
      f.forms.Unload(f.a);
      captionAfterUnload = f.a.cmdGo->Caption();  // its controls live until the event is over
      endedInside = f.end.ended();
    };
    // Clicked through the real button, whose widget goes only once Qt has the control again.
    QTest::mouseClick(ScreenView::of(f.a)->buttonFor(f.a.cmdGo), Qt::LeftButton);
    QCOMPARE(f.a.log, (QList<QString>{"Go"}));
    QCOMPARE(captionAfterUnload, QStringLiteral("go"));
    // The program ends only after the handler that unloaded the last screen has returned.
    QVERIFY(!endedInside);
    QVERIFY(f.end.ended());
    QCOMPARE(f.end.exitCode(), 0);
  }

  void aTickThatUnloadsItsOwnScreenEndsCleanly() {
    Fixture f;
    f.run([&] {
      f.a.Show();
      f.a.tmrA->setInterval(100);
    });
    // The first tick, at 100, unloads the only screen, so no later tick is logged and the program
    // ends.
    f.a.onA = [&] { f.forms.Unload(f.a); };
    f.clock.advance(1000);
    QCOMPARE(f.a.log, (QList<QString>{"A@100"}));
    QVERIFY(f.end.ended());
  }

  void unloadThenShowInOneHandlerKeepsTheProgramGoing() {
    Fixture f;
    f.run([&] { f.a.Show(); });
    f.run([&] {
      f.forms.Unload(f.a);
      // Another screen is loaded again before the handler returns, so the program does not end,
      // and frmA is loaded a second time.
      f.a.Show();
    });
    QVERIFY(!f.end.ended());
    QCOMPARE(f.a.loads, 2);
  }

  // An unloaded screen's window is deleted once Qt has the control again, not while its own button's
  // signal is still being emitted.
  void unloadedWindowGoesOnceControlReturnsToQt() {
    Fixture f;
    f.run([&] { f.a.Show(); });
    QPointer<ScreenView> view = ScreenView::of(f.a);
    f.a.onGo = [&] { f.forms.Unload(f.a); };
    QTest::mouseClick(view->buttonFor(f.a.cmdGo), Qt::LeftButton);
    // Right after the click the window still exists, only hidden; deferred deletion removes it.
    QVERIFY(view);
    QVERIFY(!view->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!view);
  }

  void realMessageBoxes_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::newRow("OK box, Enter") << kMsgOk << int(Qt::Key_Return) << kIdOk;
    QTest::newRow("OK box, Esc") << kMsgOk << int(Qt::Key_Escape) << kIdOk;
    QTest::newRow("question, Enter takes OK") << kMsgOkCancelCritical << int(Qt::Key_Return) << kIdOk;
    QTest::newRow("question, Esc takes Cancel") << kMsgOkCancelCritical << int(Qt::Key_Escape) << kIdCancel;
    QTest::newRow("error box, Esc") << kMsgCritical << int(Qt::Key_Escape) << kIdOk;
  }

  // The boxes the player sees: titled with the game's name, the prompt as given, a critical icon for
  // styles 16 and 17, OK alone or OK and Cancel, OK the default, Esc Cancel where there is one.
  void realMessageBoxes() {
    QFETCH(int, style);
    QFETCH(int, key);
    QFETCH(int, result);
    QtMessageBoxes boxes(QStringLiteral("カサリンド"), QIcon());
    const bool question = style == kMsgOkCancelCritical;
    // Looked at from inside the box's own event loop; the box is always answered, so nothing hangs.
    struct Seen {
      QString title, text;
      QMessageBox::Icon icon = QMessageBox::NoIcon;
      QMessageBox::StandardButtons buttons;
      bool okIsDefault = false;
      Qt::WindowModality modality = Qt::NonModal;
    };
    std::optional<Seen> seen;
    // A zero-delay timer fires once the box's modal event loop is running, so the box is the
    // active modal widget.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      seen = Seen{box->windowTitle(),
                  box->text(),
                  box->icon(),
                  box->standardButtons(),
                  box->defaultButton() == box->button(QMessageBox::Ok),
                  box->windowModality()};
      QTest::keyClick(box, Qt::Key(key));
      // If the key did not close the box, rejecting it makes show return instead of waiting.
      if (box->isVisible()) box->reject();
    });
    QCOMPARE(boxes.show(QStringLiteral("やめる？"), style), result);
    QVERIFY(seen);
    QCOMPARE(seen->title, QStringLiteral("カサリンド"));
    QCOMPARE(seen->text, QStringLiteral("やめる？"));
    // The plain OK style has no icon; the question and error styles show the critical one.
    QCOMPARE(seen->icon, style == kMsgOk ? QMessageBox::NoIcon : QMessageBox::Critical);
    QCOMPARE(seen->buttons, question ? QMessageBox::Ok | QMessageBox::Cancel
                                     : QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(seen->okIsDefault);
    QCOMPARE(seen->modality, Qt::ApplicationModal);
  }

  void uncaughtErrorIsReportedOnceAndEndsTheProgramWithStatusOne() {
    Fixture f;
    f.run([&] {
      f.a.Show();
      f.b.Show();
      f.a.tmrA->setInterval(100);
      f.b.tmrA->setInterval(100);
    });
    // Loading a missing picture inside frmA's tick raises the error that ends the program.
    f.a.onA = [&] { f.forms.LoadPicture(QStringLiteral("/nonexistent/data/goki1.bmp")); };
    f.clock.advance(1000);
    QVERIFY(f.end.ended());
    QCOMPARE(f.end.exitCode(), 1);
    // Only one box appears, even though both screens had timers still armed.
    QCOMPARE(f.boxes.shown.size(), 1);
    QCOMPARE(f.boxes.shown[0].style, kMsgCritical);
    QVERIFY(f.boxes.shown[0].prompt.contains(QStringLiteral("/nonexistent/data/goki1.bmp")));
    QVERIFY(!f.a.isLoaded() && !f.b.isLoaded());
    QCOMPARE(f.a.log, (QList<QString>{"A@100"}));
    // frmB's timer was due at the same moment, yet it never fires because the error has already
    // ended the program.
    QCOMPARE(f.b.log, (QList<QString>{}));  // nothing runs after the error
  }
};

QTEST_MAIN(ScreenLifecycle)
#include "tst_screens.moc"
