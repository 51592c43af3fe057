#!/usr/bin/python3
"""Does an accessible action of the running game, as a switch access or scripting client does through
AT-SPI: a button or menu item found by its window and the name a screen reader reads, the action by the
name AT-SPI gives it ("Press", "Toggle", "ShowMenu"). Polls up to 20 s for the element to be shown and to
offer the action, then does it once. Needs the game's accessibility session (tests/a11y_session.sh).

    atspi_action.py [-r <role>] <window> <name> <action>
                                  -r: only an element of that role, as AT-SPI names it ("menu item")
    atspi_action.py --list <window>
                                  prints each button and menu item shown in the window with its
                                  actions: "<role>\t<name>\t<action> <action>..."
"""
import sys
import time

import pyatspi

ELEMENTS = {pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON,
            pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_MENU, pyatspi.ROLE_MENU_ITEM}


def elements(node, found):
    for child in node:
        if child is None or not child.getState().contains(pyatspi.STATE_SHOWING):
            continue
        if child.getRole() in ELEMENTS:
            found.append(child)
        elements(child, found)
    return found


def shown(window_name):
    found = []
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.name != "kasarindo":
            continue
        for window in app:
            if window is not None and window.name == window_name and \
                    window.getState().contains(pyatspi.STATE_SHOWING):
                elements(window, found)
    return found


def actions(element):
    action = element.queryAction()
    return action, [action.getName(i) for i in range(action.nActions)]


def listing(window_name):
    for element in shown(window_name):
        print("%s\t%s\t%s" % (element.getRoleName(), element.name, " ".join(actions(element)[1])))
    return 0


def act(window_name, name, wanted, role=None):
    deadline = time.monotonic() + 20
    offered = []
    while True:
        try:
            for element in shown(window_name):
                if element.name == name and role in (None, element.getRoleName()):
                    action, offered = actions(element)
                    if wanted in offered:
                        break
            else:
                element = None
        except Exception:  # the game may change its windows while they are read
            element = None
        if element is not None:
            break
        if time.monotonic() > deadline:
            print("atspi_action: no '%s' in the window '%s' offering '%s' (it offers: %s)"
                  % (name, window_name, wanted, ", ".join(offered) or "nothing"), file=sys.stderr)
            return 1
        time.sleep(0.1)
    # Once only: an action that failed may still have been done.
    if not action.doAction(offered.index(wanted)):
        print("atspi_action: '%s' of '%s' in '%s' refused" % (wanted, name, window_name), file=sys.stderr)
        return 1
    return 0


def main(arguments):
    if len(arguments) == 2 and arguments[0] == "--list":
        return listing(arguments[1])
    if len(arguments) == 5 and arguments[0] == "-r":
        return act(*arguments[2:], role=arguments[1])
    if len(arguments) == 3:
        return act(*arguments)
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
