#include "platform/controls/CommandButton.h"

CommandButton::CommandButton(ControlHost& host, QString name) : ButtonControl(host, std::move(name)) {}

void CommandButton::click() {
  if (event) event();
}

// Compared by identity, as the faces are cached: comparing pixels would cost more than the repaint saves.
void CommandButton::setPicture(const QImage& picture) {
  if (picture.cacheKey() == picture_.cacheKey()) return;
  picture_ = picture;
  changed();
}

void CommandButton::setDefault(bool isDefault) {
  assign(default_, isDefault);
}
