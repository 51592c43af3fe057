#pragma once

#include "game/GameScreenState.h"
#include "platform/forms/Screen.h"
#include "platform/layout/ControlRow.h"

// The game screen: the walled floor, the cockroach, the spray, the two cheeses, the old man, the
// direction pad, the Land and Fly switch, the quit button and the menu.
class Form1 : public Screen {
 public:
  // The win and lose screens, which this screen hands over to and unloads when the player quits; they
  // are only kept here, and may be made after it.
  Form1(Forms& forms, Screen& win, Screen& lose);

  GameScreenState state;

  // Controls, made afresh at every load.
  OptionButton* opt着陸 = nullptr;
  OptionButton* opt飛ぶ = nullptr;
  Timer* tmr殺虫剤 = nullptr;
  Timer* tmr飛ぶ下 = nullptr;
  Timer* tmr飛ぶ左 = nullptr;
  Timer* tmr飛ぶ右 = nullptr;
  Timer* tmr飛ぶ上 = nullptr;
  Timer* tmrゴキブリ左下 = nullptr;
  Timer* tmrゴキブリ左上 = nullptr;
  Timer* tmrゴキブリ右下 = nullptr;
  Timer* tmrゴキブリ右上 = nullptr;
  Timer* tmrゴキブリ左 = nullptr;
  Timer* tmrゴキブリ右 = nullptr;
  Timer* tmrゴキブリ下 = nullptr;
  Timer* tmrゴキブリ上 = nullptr;
  Timer* tmrおっさん = nullptr;
  CommandButton* cmdEnd = nullptr;
  CommandButton* cmd左斜め上 = nullptr;
  CommandButton* cmd上 = nullptr;
  CommandButton* cmd右斜め上 = nullptr;
  CommandButton* cmd左 = nullptr;
  CommandButton* cmd止まる = nullptr;
  CommandButton* cmd右 = nullptr;
  CommandButton* cmd左斜め下 = nullptr;
  CommandButton* cmd下 = nullptr;
  CommandButton* cmd右斜め下 = nullptr;
  Timer* tmr右斜め下 = nullptr;
  Timer* tmr左斜め下 = nullptr;
  Timer* tmr右斜め上 = nullptr;
  Timer* tmr左斜め上 = nullptr;
  Timer* tmr下 = nullptr;
  Timer* tmr上 = nullptr;
  Timer* tmr右 = nullptr;
  Timer* tmr左 = nullptr;
  Image* imgチーズ2 = nullptr;
  Label* lblこんちくしょ = nullptr;
  Image* imgチーズ = nullptr;
  Image* img殺虫剤 = nullptr;
  Image* imgゴキブリ = nullptr;
  Image* imgおっさん = nullptr;
  MenuItem* IDMmen = nullptr;
  MenuItem* IDMChito = nullptr;
  MenuItem* IDMstop = nullptr;
  MenuItem* IDMmoto = nullptr;
  MenuItem* IDMEnd = nullptr;

  // Start-up.
  void Form_Load() override;

  // Movement, one step a tick.
  void tmr上_Timer();
  void tmr下_Timer();
  void tmr左_Timer();
  void tmr右_Timer();
  void tmr左斜め上_Timer();
  void tmr右斜め上_Timer();
  void tmr左斜め下_Timer();
  void tmr右斜め下_Timer();

  // Direction pad.
  void cmd上_Click();
  void cmd下_Click();
  void cmd左_Click();
  void cmd右_Click();
  void cmd左斜め上_Click();
  void cmd右斜め上_Click();
  void cmd左斜め下_Click();
  void cmd右斜め下_Click();
  void cmd止まる_Click();

  // Land and Fly.
  void opt着陸_Click();
  void opt飛ぶ_Click();

  // Animation.
  void tmrゴキブリ上_Timer();
  void tmrゴキブリ下_Timer();
  void tmrゴキブリ左_Timer();
  void tmrゴキブリ右_Timer();
  void tmrゴキブリ左上_Timer();
  void tmrゴキブリ右上_Timer();
  void tmrゴキブリ左下_Timer();
  void tmrゴキブリ右下_Timer();
  void tmr飛ぶ上_Timer();
  void tmr飛ぶ下_Timer();
  void tmr飛ぶ左_Timer();
  void tmr飛ぶ右_Timer();
  void tmrおっさん_Timer();

  // The spray: chase and hit tests.
  void tmr殺虫剤_Timer();

  // Menus and quitting.
  void IDMstop_Click();
  void IDMmoto_Click();
  void IDMEnd_Click();
  void cmdEnd_Click();
  // Unloads all three screens; the program ends once the running handler returns.
  void quit();

  // The layout: every control in control order, which is also the stacking order.
  static const std::vector<ControlRow<Form1>>& layout();

 protected:
  void makeControls() override;

 private:
  void startMovement(Timer* own, std::initializer_list<Timer*> others);
  void startAnimation(Timer* ownWalk, Timer* ownFly, Timer* ownMovement);
  void placeRoach();

  Screen& win_;
  Screen& lose_;
};
