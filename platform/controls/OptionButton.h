#pragma once
#include "platform/controls/ButtonControl.h"

// An option button in button style: a push button that stays pressed while it is selected. All option
// buttons of a screen form one group.
class OptionButton : public ButtonControl {
 public:
  OptionButton(ControlHost& host, QString name);

  bool Value() const { return value_; }
  // True selects it, clears the other option buttons of the screen and raises Click before returning.
  void setValue(bool value);
  // A click of the player: selects it and raises Click, also when it was selected already.
  void click() override { setValue(true); }

  bool heldDown() const override { return value_; }
  bool selectable() const override { return true; }
  bool selected() const override { return value_; }

 private:
  bool value_ = false;
};
