/*
 * Click and two setters of a command button. A click runs the event handler only when one is set.
 * A setter calls changed() only on a real change, and a picture counts as changed only when its
 * cacheKey differs.
 */
#include "platform/CommandButton.h"

CommandButton::CommandButton(Screen& screen, QString name) : ButtonControl(screen, std::move(name)) {}

void CommandButton::click() {
  if (event) event();
}

void CommandButton::setPicture(const QImage& picture) {
  if (picture.cacheKey() == picture_.cacheKey()) return;
  picture_ = picture;
  changed();
}

void CommandButton::setDefault(bool isDefault) {
  if (isDefault == default_) return;
  default_ = isDefault;
  changed();
}
