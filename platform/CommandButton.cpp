#include "platform/CommandButton.h"

CommandButton::CommandButton(Screen& screen, QString name)
    : Control(screen, ControlKind::CommandButton, std::move(name)) {}

void CommandButton::click() {
  if (event) event();
}
