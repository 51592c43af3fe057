/*
 * A Screen whose controls come from one static table of rows handed to LayoutBuilder: each row
 * names the member pointer that receives its control and the member handler its event calls. The
 * handlers only append to log and then run the matching std::function, so a test steers what
 * happens by setting onA, onGo and the rest before the events fire.
 */
#pragma once
#include <QList>
#include <functional>

#include "platform/forms/Forms.h"
#include "platform/forms/Screen.h"
#include "platform/layout/LayoutBuilder.h"
#include "platform/time/Clock.h"

// A small screen for testing the forms layer itself: a button, a menu command, two timers and two
// images. Ticks are logged with their time on the clock the forms run on; each handler can be given
// extra work.
class TestScreen : public Screen {
 public:
  // The size, colour and caption are fixed; only the name can change, frmTest unless a test passes
  // another.
  TestScreen(Forms& forms, const Clock& clock, const QString& name = QStringLiteral("frmTest"))
      : Screen(forms, name,
               {.caption = "test",
                .clientWidth = 4500,
                .clientHeight = 1500,
                .backColor = 0x00008000,
                .minimizeBox = false,
                .storedLeft = 0,
                .storedTop = 0,
                .icon = nullptr}),
        clock_(clock) {}

  // Null until makeControls runs and the builder fills each one through its row's slot.
  CommandButton* cmdGo = nullptr;
  Timer* tmrA = nullptr;
  Timer* tmrB = nullptr;
  Image* imgA = nullptr;
  Image* imgB = nullptr;
  MenuItem* mnuGo = nullptr;

  int variable = 0;
  // Counts Form_Load calls, so a test can see whether a load ran and how often.
  int loads = 0;
  QList<QString> log;
  std::function<void()> onA, onB, onGo, onMenu, onLoad;

  void Form_Load() override {
    ++loads;
    if (onLoad) onLoad();
  }
  void tmrA_Timer() {
    // The time is read from the constructor's clock as the handler runs, so the entry shows when
    // the tick was delivered.
    log << QStringLiteral("A@%1").arg(clock_.nowMs());
    if (onA) onA();
  }
  void tmrB_Timer() {
    log << QStringLiteral("B@%1").arg(clock_.nowMs());
    if (onB) onB();
  }
  void cmdGo_Click() {
    log << QStringLiteral("Go");
    if (onGo) onGo();
  }
  void mnuGo_Click() {
    log << QStringLiteral("Menu");
    if (onMenu) onMenu();
  }

 protected:
  void makeControls() override {
    // Static, so one table is built on the first call and shared by every instance; rows that set
    // no position, like the timers and the menu item, keep the row type's defaults for those
    // fields.
    static const std::vector<ControlRow<TestScreen>> rows{
        {.name = "cmdGo",
         .left = 120,
         .top = 120,
         .width = 1200,
         .height = 495,
         .caption = "go",
         .backColor = 0x0000FFFF,
         .tabIndex = 0,
         .slot = &TestScreen::cmdGo,
         .handler = &TestScreen::cmdGo_Click},
        {.name = "tmrA", .slot = &TestScreen::tmrA, .handler = &TestScreen::tmrA_Timer},
        {.name = "tmrB", .slot = &TestScreen::tmrB, .handler = &TestScreen::tmrB_Timer},
        {.name = "imgA",
         .left = 1500,
         .top = 120,
         .width = 1275,
         .height = 1155,
         .picture = "cheese",
         .slot = &TestScreen::imgA},
        {.name = "imgB",
         .left = 3000,
         .top = 120,
         .width = 1275,
         .height = 1155,
         .picture = "cheese",
         .slot = &TestScreen::imgB},
        {.name = "mnuGo", .caption = "go", .slot = &TestScreen::mnuGo, .handler = &TestScreen::mnuGo_Click},
    };
    LayoutBuilder::build(*this, rows);
  }

 private:
  // Held by reference: the clock must outlive the screen.
  const Clock& clock_;
};
