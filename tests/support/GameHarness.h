#pragma once
#include <QString>

#include "platform/Forms.h"
#include "screens/Kasarindo.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ScriptedMessageBoxes.h"

// The whole program on virtual time with scripted boxes, offscreen. By default App.Path is the build
// folder, whose data folder holds the real frame pictures.
struct GameHarness {
  explicit GameHarness(const QString& appPath = QStringLiteral(KASARINDO_BUILD_DIR))
      : forms(clock, boxes, appPath, QStringLiteral("カサリンド")), game(forms) {}

  // Starts the program; the greeting is answered from the script (OK by default).
  void start() { game.start(); }
  void advance(std::int64_t ms) { clock.advance(ms); }
  void click(CommandButton* button) {
    forms.dispatch([button] { button->click(); });
  }
  void click(OptionButton* option) {
    forms.dispatch([option] { option->click(); });
  }
  void click(MenuItem* item) {
    forms.dispatch([item] { item->click(); });
  }

  Form1& f() { return game.form1; }
  GameScreenState& st() { return game.form1.state; }

  ManualClock clock;
  ScriptedMessageBoxes boxes;
  Forms forms;
  Kasarindo game;
};
