#include "platform/controls/OptionButton.h"

#include "platform/forms/Screen.h"

OptionButton::OptionButton(Screen& screen, QString name) : ButtonControl(screen, std::move(name)) {}

void OptionButton::setValue(bool value) {
  if (!value) {
    value_ = false;
    changed();
    return;
  }
  // The window hears of the new selection first: its exclusive buttons clear the old one themselves.
  value_ = true;
  changed();
  for (Control* other : screen().controls()) {
    auto* option = dynamic_cast<OptionButton*>(other);
    if (option && option != this && option->value_) {
      option->value_ = false;
      option->changed();
    }
  }
  if (event) event();
}
