#pragma once
#include <QPushButton>

class Control;

// A command button or an option button in button style, drawn in its own face colour with its picture
// centred and clipped, or its caption. An option button looks pressed while it is selected.
class ButtonWidget : public QPushButton {
 public:
  ButtonWidget(Control& control, QWidget* parent);

  const Control* control() const { return control_; }
  void sync();
  void detach();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Control* control_;
};
