#include "platform/controls/OptionButton.h"

#include "platform/controls/ControlHost.h"

OptionButton::OptionButton(ControlHost& host, QString name) : ButtonControl(host, std::move(name)) {}

void OptionButton::setValue(bool value) {
  if (!value) {
    value_ = false;
    changed();
    return;
  }
  // The old selection goes before the new one comes: a screen reader hears them in that order.
  for (Control* other : host().controls()) {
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
