#pragma once
#include "platform/controls/Control.h"

// An entry of the menu bar: a title, a submenu or a command. The parent is the item above it in the
// menu tree, none for a title on the bar. The menu bar is made once, when the screen loads.
class MenuItem : public Control {
 public:
  MenuItem(ControlHost& host, QString name, QString caption, MenuItem* parent);

  void click() {
    if (event) event();
  }

  const QString& Caption() const { return caption_; }
  MenuItem* parent() const { return parent_; }

 private:
  QString caption_;
  MenuItem* parent_;
};
