"""A small screen reader for the end-to-end tests, over the AT-SPI bus.

  screen_reader.py listen            prints the events a screen reader acts on,
                                     one a line: kind|role|name|detail|description
  screen_reader.py describe NAME     prints the description of the object NAME
  screen_reader.py press NAME ROLE   runs the press action of the object NAME of ROLE
  screen_reader.py focus NAME        gives the object NAME the keyboard focus
  screen_reader.py menus             prints each open menu's items, one menu a
                                     line, items separated by |
  screen_reader.py has NAME          exits 0 when an object NAME is showing
"""
import sys

import pyatspi


def program():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name.lower() == "fretlark":
            return app
    sys.exit("the program is not on the accessibility bus")


def find(name, role=None):
    def wanted(obj):
        return obj is not None and obj.name == name and (
            role is None or obj.getRoleName() == role)

    found = pyatspi.findDescendant(program(), wanted, breadth_first=True)
    if found is None:
        sys.exit(f"no object named {name!r}")
    return found


def listen():
    def show(event):
        source = event.source
        try:
            role, name, description = source.getRoleName(), source.name, source.description
        except Exception:  # the object may be gone already
            role = name = description = "?"
        print(f"{event.type}|{role}|{name}|{event.detail1}|{description}", flush=True)

    pyatspi.Registry.registerEventListener(
        show, "object:property-change:accessible-description", "object:state-changed:showing",
        "focus:")
    print("listening", flush=True)
    pyatspi.Registry.start()


def showing(obj):
    try:
        return obj.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:  # gone meanwhile
        return False


def open_menus():
    def wanted(obj):
        return obj is not None and obj.getRoleName() == "popup menu" and showing(obj)

    for menu in pyatspi.findAllDescendants(program(), wanted):
        items = [menu.getChildAtIndex(i) for i in range(menu.childCount)]
        names = [item.name for item in items if item is not None and item.name]
        if names:
            print("|".join(names))


def main():
    command = sys.argv[1]
    if command == "listen":
        listen()
    elif command == "describe":
        print(find(sys.argv[2]).description)
    elif command == "press":
        action = find(sys.argv[2], sys.argv[3]).queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        action.doAction(names.index("Press"))
    elif command == "focus":
        find(sys.argv[2]).queryComponent().grabFocus()
    elif command == "menus":
        open_menus()
    elif command == "has":
        found = pyatspi.findDescendant(
            program(), lambda obj: obj is not None and obj.name == sys.argv[2] and showing(obj),
            breadth_first=True)
        sys.exit(0 if found is not None else 1)
    else:
        sys.exit(f"unknown command {command}")


main()
