#include "platform/controls/OptionButton.h"

#include "platform/forms/Screen.h"

OptionButton::OptionButton(Screen& screen, QString name) : ButtonControl(screen, std::move(name)) {}

void OptionButton::setValue(bool value) {
  if (!value) {
    value_ = false;
    changed();
    return;
  }
  // The old selection goes before the new one comes: a screen reader hears them in that order.
  for (Control* other : screen().controls()) {
    auto* option = dynamic_cast<OptionButton*>(other);
    if (option && option != this && option->value_) {
      option->value_ = false;
      option->changed();
    }
  }
  value_ = true;
  changed();
  if (event) event();
}
