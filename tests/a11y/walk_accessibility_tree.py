"""Walks the accessibility tree of the running window program as a screen reader sees it and fails
when a control that is showing and enabled has no name. Every page is visited by pressing its tab
through the accessibility interface, as an assistive tool would.

    walk_accessibility_tree.py PANEL_PROGRAM AT_SPI_BUS_LAUNCHER PROGRAM_FOLDER

Runs inside a session bus (dbus-run-session) and an X server (xvfb-run). Exits 77 (skipped) when
the accessibility bus cannot be brought up."""

import os
import subprocess
import sys
import time

import pyatspi

SKIP = 77
TIMEOUT_S = 90  # generous: the machine may be loaded by a parallel build

# What an operator uses or reads a state from; labels, panels, scroll bars and table cells are not.
CONTROL_ROLES = {
    pyatspi.ROLE_PUSH_BUTTON,
    pyatspi.ROLE_TOGGLE_BUTTON,
    pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON,
    pyatspi.ROLE_TEXT,
    pyatspi.ROLE_ENTRY,
    pyatspi.ROLE_PASSWORD_TEXT,
    pyatspi.ROLE_SPIN_BUTTON,
    pyatspi.ROLE_COMBO_BOX,
    pyatspi.ROLE_LIST,
    pyatspi.ROLE_LIST_BOX,
    pyatspi.ROLE_TABLE,
    pyatspi.ROLE_TREE_TABLE,
    pyatspi.ROLE_PAGE_TAB_LIST,
    pyatspi.ROLE_PAGE_TAB,
    pyatspi.ROLE_MENU,
    pyatspi.ROLE_MENU_ITEM,
    pyatspi.ROLE_PROGRESS_BAR,
}


def wait_for(condition, what):
    """Polls condition until it gives something true; fails the test after TIMEOUT_S."""
    deadline = time.monotonic() + TIMEOUT_S
    while True:
        try:
            found = condition()
        except Exception:  # the bus or the program is still coming up
            found = None
        if found:
            return found
        if time.monotonic() > deadline:
            sys.exit(f"timed out waiting for {what}")
        time.sleep(0.1)


def has(acc, state):
    return acc.getState().contains(state)


def walk(acc, path, found):
    """Collects the showing controls below acc: (path, role, name, enabled, depth, accessible)."""
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is None or not has(child, pyatspi.STATE_SHOWING):
            continue
        role = child.getRole()
        # Named steps make a path a reader can follow.
        here = f"{path}/{child.getRoleName()}[{i}]" + (f" {child.name.strip()!r}" if child.name.strip() else "")
        if role in CONTROL_ROLES:
            found.append((here, role, child.name, has(child, pyatspi.STATE_ENABLED), here.count("/"), child))
        walk(child, here, found)


def main():
    panel, launcher, folder = sys.argv[1:4]
    bus = subprocess.Popen([launcher, "--launch-immediately"], stdout=subprocess.DEVNULL)
    program = None
    try:
        try:
            desktop = wait_for(lambda: pyatspi.Registry.getDesktop(0), "the accessibility registry")
        except SystemExit:
            print("the accessibility bus did not come up: skipped")
            sys.exit(SKIP)
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
        program = subprocess.Popen([panel], cwd=folder, env=env)

        def application():
            if program.poll() is not None:
                sys.exit(f"the program ended with {program.returncode} before its window came up")
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                if app is not None and app.get_process_id() == program.pid and app.name.strip() == "ZW3185_Panel":
                    return app
            return None

        app = wait_for(application, "the program on the accessibility bus")
        window = wait_for(
            lambda: next((w for w in app if w.getRole() == pyatspi.ROLE_FRAME and "ZW3185_Panel" in w.name), None),
            "the main window",
        )

        nameless, pressed, controls = set(), set(), set()
        while True:
            found = []
            walk(window, "", found)
            for path, role, name, enabled, _, _ in found:
                controls.add(path)
                if enabled and not name.strip():
                    nameless.add(path)
            # Deepest tabs first, so that the pages inside a page are all seen while it shows.
            tabs = [f for f in found if f[1] == pyatspi.ROLE_PAGE_TAB and f[3] and (f[4], f[2]) not in pressed]
            if not tabs:
                break
            _, _, name, _, depth, tab = max(tabs, key=lambda f: f[4])
            pressed.add((depth, name))
            tab.queryAction().doAction(0)
            # A tab list is named after the tab shown.
            wait_for(lambda: tab.parent.name == name, f"page {name.strip()!r} to show")

        print(f"{len(controls)} controls seen on {len(pressed)} pages")
        for path in sorted(nameless):
            print(f"no accessible name: {path}")
        if nameless:
            sys.exit(1)
        if len(pressed) < 2:
            sys.exit("no page could be switched to: the walk saw too little")
    finally:
        for process in (program, bus):
            if process is not None and process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()


if __name__ == "__main__":
    main()
