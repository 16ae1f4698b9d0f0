"""The program's accessibility tree as a screen reader reads it over AT-SPI.

Run inside a private D-Bus session with a private X display (tst_accessibility_tree.sh):
    tst_accessibility_tree.py AT_SPI_BUS_LAUNCHER FADEWRIGHT
Starts the accessibility bus and the program, prints the main window's tree and the palette's,
and fails on a focusable control without a name, or a colour button that does not tell its
colour. Every wait polls for what it waits for, up to a deadline.
"""

import os
import re
import subprocess
import sys
import time

DEADLINE = 30.0
COLOR_TEXT = re.compile(r"#[0-9A-F]{6}, [a-z]+")
# The colour buttons by their labels, with the colours a first start gives them.
COLOR_BUTTONS = {
    "Start fade color": "#FF0000, red",
    "End fade color": "#000000, black",
    "Background color": "#FFFFFF, white",
}

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message)


def wait_for(what, probe, deadline=DEADLINE):
    """Polls probe until it returns something true; exits when the deadline passes."""
    end = time.monotonic() + deadline
    while True:
        found = probe()
        if found:
            return found
        if time.monotonic() > end:
            print("FAIL: timed out waiting for " + what)
            sys.exit(1)
        time.sleep(0.1)


def name_owned(name):
    return subprocess.run(
        ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
         "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:" + name],
        capture_output=True, text=True).stdout.strip().endswith("true")


launcher = subprocess.Popen([sys.argv[1], "--launch-immediately"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
wait_for("the accessibility bus", lambda: name_owned("org.a11y.Bus"))

import pyatspi  # noqa: E402 (the bus must be up before the library looks for it)

environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   QT_ACCESSIBILITY="1", LANGUAGE="en", LANG="C.UTF-8", LC_ALL="C.UTF-8")
program = subprocess.Popen([sys.argv[2]], env=environment)


def safely(call, default=None):
    try:
        return call()
    except Exception:  # the object went away while being read
        return default


def children(node):
    count = safely(lambda: node.childCount, 0)
    return [child for child in (safely(lambda i=i: node.getChildAtIndex(i)) for i in range(count))
            if child is not None]


def states(node):
    state_set = safely(node.getState)
    return state_set if state_set is not None else pyatspi.StateSet()


def walk(node, depth=0):
    yield node, depth
    for child in children(node):
        yield from walk(child, depth + 1)


def our_application():
    for app in children(pyatspi.Registry.getDesktop(0)):
        if safely(lambda: app.get_process_id()) == program.pid:
            return app
    if program.poll() is not None:
        print("FAIL: the program ended with status %d" % program.returncode)
        sys.exit(1)
    return None


def window_named(app, role, name):
    """A showing top-level window of the program; role None takes any."""
    for window in children(app):
        if role in (None, safely(window.getRole)) and safely(lambda: window.name) == name and \
                states(window).contains(pyatspi.STATE_SHOWING):
            return window
    return None


def dump(title, root):
    print("--- " + title)
    for node, depth in walk(root):
        line = "  " * depth + "[%s] %r" % (safely(node.getRoleName, "?"), safely(lambda: node.name, ""))
        description = safely(lambda: node.description, "")
        if description:
            line += " - %r" % description
        print(line)


def check_named(title, root):
    for node, _ in walk(root):
        node_states = states(node)
        if node_states.contains(pyatspi.STATE_FOCUSABLE) and \
                node_states.contains(pyatspi.STATE_SHOWING) and not safely(lambda: node.name, ""):
            fail("%s: a focusable %s has no name" % (title, safely(node.getRoleName, "?")))


def find(root, role, name):
    for node, _ in walk(root):
        if safely(node.getRole) == role and safely(lambda: node.name) == name:
            return node
    return None


def press_action(node):
    """Presses a button as a screen reader does; false when it has no press action."""
    action = node.queryAction()
    press = [i for i in range(action.nActions) if action.getName(i) == "Press"]
    if not press:
        fail("%r has no press action" % safely(lambda: node.name))
        return False
    action.doAction(press[0])
    return True


def told_color(node):
    """The colour a button tells, in its name or its description."""
    for text in (safely(lambda: node.name, ""), safely(lambda: node.description, "")):
        match = COLOR_TEXT.search(text or "")
        if match:
            return match.group(0)
    return None


try:
    app = wait_for("the program on the accessibility bus", our_application)
    main = wait_for("the main window", lambda: window_named(app, None, "Fadewright"))
    # The window is filled in once its controls are there.
    wait_for("the colour buttons",
             lambda: find(main, pyatspi.ROLE_PUSH_BUTTON, "Start fade color"))
    dump("main window", main)
    check_named("main window", main)

    # The lists by what they choose, not by their entry.
    for label in ("Format", "Blend", "Font Name"):
        if find(main, pyatspi.ROLE_COMBO_BOX, label) is None:
            fail("no list named %r" % label)

    for label, color in COLOR_BUTTONS.items():
        button = find(main, pyatspi.ROLE_PUSH_BUTTON, label)
        if button is None:
            fail("no colour button named %r" % label)
        elif told_color(button) != color:
            fail("the colour button %r tells %r, not %r"
                 % (label, told_color(button), color))

    # The strip reads as a slider over the selected stop's place.
    strip = find(main, pyatspi.ROLE_SLIDER, "Color stops")
    if strip is None:
        fail("no slider named 'Color stops'")
    else:
        value = strip.queryValue()
        if (value.minimumValue, value.maximumValue) != (0, 100):
            fail("the strip's values run from %s to %s, not 0 to 100"
                 % (value.minimumValue, value.maximumValue))

    # After a colorize the meter's words and the code's length are heard, and the code is there
    # whole to be read.
    colorize = find(main, pyatspi.ROLE_PUSH_BUTTON, "Colorize text")
    meter = find(main, pyatspi.ROLE_LABEL, "Code length")
    code = find(main, pyatspi.ROLE_TEXT, "HTML code")
    if colorize is None or meter is None or code is None:
        fail("no colorize button, length meter or code box")
    else:
        press_action(colorize)
        said = wait_for("the meter to tell the length", lambda: re.fullmatch(
            r"([0-9,]+) characters", safely(lambda: meter.description, "") or ""))
        length = int(said.group(1).replace(",", ""))
        told = safely(lambda: code.description, "") or ""
        if not told.endswith("%s characters of code" % said.group(1)):
            fail("the code box tells %r, not its length %s" % (told, said.group(1)))
        if safely(lambda: code.queryText().characterCount) != length:
            fail("the code box holds %r characters, not %d"
                 % (safely(lambda: code.queryText().characterCount), length))

    start = find(main, pyatspi.ROLE_PUSH_BUTTON, "Start fade color")
    if start is not None:
        if press_action(start):
            # A popup is no window of the application's own: it is found under its button.
            palette = wait_for("the palette", lambda: window_named(start, pyatspi.ROLE_TABLE, "Palette"))
            dump("palette", palette)
            check_named("palette", palette)
            cells = [node for node, _ in walk(palette) if safely(node.getRole) == pyatspi.ROLE_TABLE_CELL]
            if len(cells) != 21:
                fail("the palette shows %d swatches, not 21" % len(cells))
            for cell in cells:
                if not COLOR_TEXT.fullmatch(safely(lambda: cell.name, "") or ""):
                    fail("a swatch is named %r, not by its colour" % safely(lambda: cell.name))
            table = palette.queryTable()
            if (table.nRows, table.nColumns) != (6, 4):
                fail("the palette's grid is %d x %d, not 6 x 4" % (table.nRows, table.nColumns))
            if find(palette, pyatspi.ROLE_PUSH_BUTTON, "Other") is None:
                fail("the palette has no button named 'Other'")
            # Picking a swatch is told by the button at once.
            white = table.getAccessibleAt(0, 0)
            cell_action = white.queryAction()
            cell_action.doAction([i for i in range(cell_action.nActions)
                                  if cell_action.getName(i) == "Press"][0])
            wait_for("the start button to tell its new colour",
                     lambda: told_color(start) == "#FFFFFF, white", deadline=10.0)
finally:
    program.terminate()
    try:
        program.wait(timeout=10)
    except subprocess.TimeoutExpired:
        program.kill()
    launcher.terminate()

if failures:
    sys.exit(1)
print("PASS")
