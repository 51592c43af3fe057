#include "platform/controls/OptionButton.h"

#include "platform/controls/ControlHost.h"

OptionButton::OptionButton(ControlHost& host, QString name) : ButtonControl(host, std::move(name)) {}

void OptionButton::setValue(bool value) {
  if (!value) {
    value_ = false;
    changed();
    return;
  }
  // The window hears of the new selection first: its exclusive buttons clear the old one themselves.
  value_ = true;
  changed();
  for (Control* other : host().controls()) {
    auto* option = dynamic_cast<OptionButton*>(other);
    if (option && option != this && option->value_) {
      option->value_ = false;
      option->changed();
    }
  }
  if (event) event();
}
