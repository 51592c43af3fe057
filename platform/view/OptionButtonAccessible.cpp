#include "platform/view/OptionButtonAccessible.h"

#include <QAbstractButton>

#include "platform/view/ButtonWidget.h"

OptionButtonAccessible::OptionButtonAccessible(QAbstractButton* button)
    : QAccessibleWidget(button, QAccessible::RadioButton) {}

QAccessibleInterface* OptionButtonAccessible::factory(const QString&, QObject* object) {
  // The button widget has no meta-object of its own: it is asked for as a QPushButton.
  auto* button = dynamic_cast<ButtonWidget*>(object);
  return button && button->isCheckable() ? new OptionButtonAccessible(button) : nullptr;
}

QAbstractButton* OptionButtonAccessible::button() const {
  return static_cast<QAbstractButton*>(widget());
}

QAccessible::State OptionButtonAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.checkable = true;
  state.checked = button()->isChecked();
  state.pressed = button()->isDown();
  return state;
}

QStringList OptionButtonAccessible::actionNames() const {
  QStringList names;
  if (widget()->isEnabled()) names << toggleAction();
  return names << QAccessibleWidget::actionNames();
}

// A screen reader's toggle is the player's click: the game decides what is selected, as it does for
// Space or the mouse.
void OptionButtonAccessible::doAction(const QString& actionName) {
  if (actionName == toggleAction()) {
    if (widget()->isEnabled()) button()->click();
    return;
  }
  QAccessibleWidget::doAction(actionName);
}
