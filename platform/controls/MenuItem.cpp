/*
 * Builds a menu item, keeping its caption and its parent pointer.
 */
#include "platform/controls/MenuItem.h"

MenuItem::MenuItem(ControlHost& host, QString name, QString caption, MenuItem* parent)
    : Control(host, std::move(name)), caption_(std::move(caption)), parent_(parent) {}
