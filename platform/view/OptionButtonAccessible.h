#pragma once
#include <QAccessibleWidget>

class QAbstractButton;

// An option button as a screen reader meets it: a radio button, selected while its option is. Qt calls
// only an auto-exclusive button a radio button, and such buttons share one tab stop; an option button is
// a plain checkable push button, so that Tab reaches each of them.
class OptionButtonAccessible : public QAccessibleWidget {
 public:
  explicit OptionButtonAccessible(QAbstractButton* button);

  // Qt's factory for the option buttons; every other button keeps Qt's own interface.
  static QAccessibleInterface* factory(const QString& className, QObject* object);

  QAccessible::State state() const override;
  QStringList actionNames() const override;
  void doAction(const QString& actionName) override;

 private:
  QAbstractButton* button() const;
};
