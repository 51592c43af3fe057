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
    atspi_action.py --kept <window> <name> <action> <other> <other's action>
                                  as a client that caches the tree: keeps the element <name> while it
                                  is shown, with the number of its action, then does the action of the
                                  element <other>, which hides it; once the kept element no longer
                                  shows (up to 20 s), calls the kept action on it. Prints "offers:" and
                                  the actions the hidden element offers, then "done" or "refused".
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


def find(window_name, name, wanted, role=None):
    """The element shown and offering the action, with its action interface and the names it offers;
    polls up to 20 s, None when there is none by then."""
    deadline = time.monotonic() + 20
    offered = []
    while True:
        try:
            for element in shown(window_name):
                if element.name == name and role in (None, element.getRoleName()):
                    action, offered = actions(element)
                    if wanted in offered:
                        return element, action, offered
        except Exception:  # the game may change its windows while they are read
            pass
        if time.monotonic() > deadline:
            print("atspi_action: no '%s' in the window '%s' offering '%s' (it offers: %s)"
                  % (name, window_name, wanted, ", ".join(offered) or "nothing"), file=sys.stderr)
            return None
        time.sleep(0.1)


def act(window_name, name, wanted, role=None):
    found = find(window_name, name, wanted, role)
    if found is None:
        return 1
    _, action, offered = found
    # Once only: an action that failed may still have been done.
    if not action.doAction(offered.index(wanted)):
        print("atspi_action: '%s' of '%s' in '%s' refused" % (wanted, name, window_name), file=sys.stderr)
        return 1
    return 0


def kept(window_name, name, wanted, other, other_action):
    found = find(window_name, name, wanted)
    if found is None:
        return 1
    element, action, offered = found
    index = offered.index(wanted)
    if act(window_name, other, other_action) != 0:
        return 1
    deadline = time.monotonic() + 20
    while element.getState().contains(pyatspi.STATE_SHOWING):
        if time.monotonic() > deadline:
            print("atspi_action: '%s' still shows after '%s' of '%s'" % (name, other_action, other),
                  file=sys.stderr)
            return 1
        time.sleep(0.1)
    print("offers:" + "".join(" " + offer for offer in actions(element)[1]))
    # As the client calls it, by the number the action had when the element showed.
    try:
        done = action.doAction(index)
    except Exception:
        done = False
    print("done" if done else "refused")
    return 0


def main(arguments):
    if len(arguments) == 2 and arguments[0] == "--list":
        return listing(arguments[1])
    if len(arguments) == 6 and arguments[0] == "--kept":
        return kept(*arguments[1:])
    if len(arguments) == 5 and arguments[0] == "-r":
        return act(*arguments[2:], role=arguments[1])
    if len(arguments) == 3:
        return act(*arguments)
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
