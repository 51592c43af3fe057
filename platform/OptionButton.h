#pragma once
#include <QColor>
#include <QFont>

#include "platform/Control.h"

// An option button in button style: a push button that stays pressed while it is selected. All option
// buttons of a screen form one group.
class OptionButton : public Control {
 public:
  OptionButton(Screen& screen, QString name);

  bool Value() const { return value_; }
  // True selects it, clears the other option buttons of the screen and raises Click before returning.
  void setValue(bool value);
  // A click of the player: selects it and raises Click, also when it was selected already.
  void click() { setValue(true); }

  QString caption;
  QColor backColor;
  QColor foreColor;
  QFont font;

 private:
  bool value_ = false;
};
