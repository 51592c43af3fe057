/*
 * Constructs a menu item of a screen, linked to its parent item.
 */
#include "platform/MenuItem.h"

MenuItem::MenuItem(Screen& screen, QString name, MenuItem* parent)
    : Control(screen, ControlKind::MenuItem, std::move(name)), parent(parent) {}
