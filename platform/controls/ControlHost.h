#pragma once
#include <vector>

class Control;

// What a control needs of the screen it sits on: to tell it that a write shows, and to find the other
// controls of its screen. The screen implements it; controls know nothing more of screens or windows.
class ControlHost {
 public:
  // A control's place, visibility or look was written: the window shows it.
  virtual void controlChanged(Control* control) = 0;
  // The controls in control order, which is also the stacking order: earlier ones are drawn on top.
  virtual const std::vector<Control*>& controls() const = 0;

 protected:
  ~ControlHost() = default;
};
