#pragma once
#include <cstdint>

#include "platform/forms/Screen.h"
#include "platform/layout/ControlRow.h"

// The win screen's own variables: the frames that the next ticks show.
struct WinScreenState {
  std::int16_t frameMunch = 0;
  std::int16_t frameMosya = 0;
};

// The win screen, frmやった: the cockroach munches the cheese while もしゃもしゃ flickers beside it.
class WinScreen : public Screen {
 public:
  // The game screen, which "もう一回" restarts and "おしまい" unloads; only kept here.
  WinScreen(Forms& forms, Screen& game);

  WinScreenState state;

  CommandButton* cmdもう一回2 = nullptr;
  Timer* tmrもしゃ = nullptr;
  Timer* tmrゴキモグ = nullptr;
  CommandButton* cmdおしまい = nullptr;
  Label* lblName = nullptr;
  Image* imgもしゃ = nullptr;
  Image* imgゴキモグ = nullptr;
  Image* imgチーズ食 = nullptr;

  void Form_Load() override;
  void tmrもしゃ_Timer();
  void tmrゴキモグ_Timer();
  void cmdもう一回2_Click();
  void cmdおしまい_Click();

  static const std::vector<ControlRow<WinScreen>>& layout();

 protected:
  void makeControls() override;

 private:
  Screen& game_;
};
