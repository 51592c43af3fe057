#pragma once
#include <cstdint>

#include "platform/forms/Screen.h"
#include "platform/layout/ControlRow.h"

// The lose screen's own variables: the frames that the next tick shows. Apart from the game screen's.
struct LoseScreenState {
  std::int16_t frameSpray = 0;
  std::int16_t frameOssan = 0;
};

// The lose screen, frm死: the spray puffs at the dead cockroach while the old man gloats.
class LoseScreen : public Screen {
 public:
  // The game screen, which "もう一回" restarts and "おしまい" unloads; only kept here.
  LoseScreen(Forms& forms, Screen& game);

  LoseScreenState state;

  CommandButton* cmdもう一回 = nullptr;
  CommandButton* cmdEnd = nullptr;
  Timer* tmr殺した = nullptr;
  Label* lblざんねんでした = nullptr;
  Image* imgしめしめ = nullptr;
  Image* img殺した = nullptr;
  Image* imgゴキ死 = nullptr;

  void Form_Load() override;
  void tmr殺した_Timer();
  void cmdもう一回_Click();
  void cmdEnd_Click();

  static const std::vector<ControlRow<LoseScreen>>& layout();

 protected:
  void makeControls() override;

 private:
  Screen& game_;
};
