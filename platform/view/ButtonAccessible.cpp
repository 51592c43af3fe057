#include "platform/view/ButtonAccessible.h"

#include "platform/view/ButtonWidget.h"

ButtonAccessible::ButtonAccessible(ButtonWidget* button)
    : QAccessibleWidget(button, button->isCheckable() ? QAccessible::RadioButton : QAccessible::Button) {}

QAccessibleInterface* ButtonAccessible::factory(const QString&, QObject* object) {
  // The button widget has no meta-object of its own: it is asked for as a QPushButton.
  auto* button = dynamic_cast<ButtonWidget*>(object);
  return button ? new ButtonAccessible(button) : nullptr;
}

ButtonWidget* ButtonAccessible::button() const {
  return static_cast<ButtonWidget*>(widget());
}

QAccessible::State ButtonAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.checkable = button()->isCheckable();
  state.checked = button()->isChecked();
  state.pressed = button()->isDown();
  return state;
}

QStringList ButtonAccessible::actionNames() const {
  if (!button()->shownToPlayer()) return {};
  QStringList names{button()->isCheckable() ? toggleAction() : pressAction()};
  return names << QAccessibleWidget::actionNames();
}

// A client's press or toggle is the player's click: the game decides what is selected, as it does for
// Space or the mouse. What the button does not offer now it does not do, whatever a client kept.
void ButtonAccessible::doAction(const QString& actionName) {
  if (!actionNames().contains(actionName)) return;
  if (actionName == pressAction())
    button()->animateClick();
  else if (actionName == toggleAction())
    button()->click();
  else
    QAccessibleWidget::doAction(actionName);
}
