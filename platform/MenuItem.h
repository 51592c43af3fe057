#pragma once
#include "platform/Control.h"

// An entry of the menu bar: a title, a submenu or a command. The parent is the item above it in the
// menu tree, none for a title on the bar.
class MenuItem : public Control {
 public:
  MenuItem(Screen& screen, QString name, MenuItem* parent);

  void click() {
    if (event) event();
  }

  QString caption;
  MenuItem* parent;
};
