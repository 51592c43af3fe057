#pragma once
#include <QAccessibleWidget>

class ButtonWidget;

// A button as a screen reader or a switch access client meets it: a push button, or an option button as
// a radio button, selected while its option is. Qt calls only an auto-exclusive button a radio button,
// and such buttons share one tab stop; an option button is a plain checkable push button, so that Tab
// reaches each of them.
//
// Its action, Press or Toggle, is the player's click. A button the player cannot click, hidden (the
// diagonal pad buttons in flight) or disabled, offers no action at all. It stays in the tree, marked
// invisible, as Qt keeps every hidden widget: clients that cache the tree find what they kept there, and
// hear the state change when it hides and shows again, rather than children that come and go.
class ButtonAccessible : public QAccessibleWidget {
 public:
  explicit ButtonAccessible(ButtonWidget* button);

  // Qt's factory for the game's buttons; the message boxes' buttons keep Qt's own interface.
  static QAccessibleInterface* factory(const QString& className, QObject* object);

  QAccessible::State state() const override;
  QStringList actionNames() const override;
  void doAction(const QString& actionName) override;

 private:
  ButtonWidget* button() const;
};
