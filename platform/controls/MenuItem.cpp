#include "platform/controls/MenuItem.h"

MenuItem::MenuItem(Screen& screen, QString name, QString caption, MenuItem* parent)
    : Control(screen, std::move(name)), caption_(std::move(caption)), parent_(parent) {}
