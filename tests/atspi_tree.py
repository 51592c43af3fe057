#!/usr/bin/python3
"""Prints what a screen reader finds of the running game through AT-SPI: one line for each shown window
and for each button, text, menu and menu item in it (the items of an open menu among them),
tab-separated:

    window  <name>
    <window name>  <role>  <name>  <checked|unchecked|->  <x> <y> <width> <height>  <focused|->

the place on the screen in pixels. Prints nothing while the game is not on the bus."""
import sys

import pyatspi

WANTED = {pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON,
          pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC, pyatspi.ROLE_MENU,
          pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_NOTIFICATION}
# A menu item holds the menu it opens, and that menu its items.
MENUS = {pyatspi.ROLE_MENU, pyatspi.ROLE_MENU_ITEM}


def walk(window, node, lines):
    for child in node:
        if child is None:
            continue
        states = child.getState()
        if not states.contains(pyatspi.STATE_SHOWING):
            continue
        role = child.getRole()
        if role in WANTED:
            checked = "-"
            if states.contains(pyatspi.STATE_CHECKABLE) or role == pyatspi.ROLE_RADIO_BUTTON:
                checked = "checked" if states.contains(pyatspi.STATE_CHECKED) else "unchecked"
            box = child.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            focused = "focused" if states.contains(pyatspi.STATE_FOCUSED) else "-"
            lines.append("\t".join([window, child.getRoleName(), child.name, checked,
                                    "%d %d %d %d" % (box.x, box.y, box.width, box.height), focused]))
        if role not in WANTED or role in MENUS:
            walk(window, child, lines)


def main():
    lines = []
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None or app.name != "kasarindo":
            continue
        for window in app:
            if window is None or not window.getState().contains(pyatspi.STATE_SHOWING):
                continue
            lines.append("window\t" + window.name)
            walk(window.name, window, lines)
    print("\n".join(lines))


if __name__ == "__main__":
    try:
        main()
    except Exception as error:  # the game may leave the bus while it is read
        print("atspi_tree: %s" % error, file=sys.stderr)
        sys.exit(1)
