/*
 * Selects or clears an option button, clearing the screen's other option buttons whenever one is
 * selected.
 */
#include "platform/OptionButton.h"

#include "platform/Screen.h"

OptionButton::OptionButton(Screen& screen, QString name)
    : Control(screen, ControlKind::OptionButton, std::move(name)) {}

void OptionButton::setValue(bool value) {
  // Clearing raises no Click and leaves the other buttons alone.
  if (!value) {
    value_ = false;
    changed();
    return;
  }
  for (Control* other : screen().controls()) {
    if (other != this && other->kind() == ControlKind::OptionButton) {
      auto* option = static_cast<OptionButton*>(other);
      if (option->value_) {
        option->value_ = false;
        option->changed();
      }
    }
  }
  value_ = true;
  changed();
  // Click comes only after the whole group is updated, so the handler sees the new selection.
  if (event) event();
}
