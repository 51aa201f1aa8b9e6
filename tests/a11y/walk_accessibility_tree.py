"""Walks the accessibility tree of the running window program as a screen reader sees it and fails
when a control that is showing and enabled has no name, when a group box is not named by its own
title, or when the trend window is not published as a window. Every page is visited by pressing its
tab through the accessibility interface, as an assistive tool would; the trend window is opened by
its button on the Measure page.

    walk_accessibility_tree.py PANEL_PROGRAM AT_SPI_BUS_LAUNCHER PROGRAM_FOLDER TRANSLATION_FILE

The translation file gives the captions of the window (the english column of stCaptions): a group
box's name must be one of them.

Runs inside a session bus (dbus-run-session) and an X server (xvfb-run). Exits 77 (skipped) when
the accessibility bus cannot be brought up; under CI (CI=true) that fails the test instead."""

import os
import subprocess
import sys
import time

import pyatspi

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


def skip_or_fail(reason):
    """Skips the test (77), except under CI, where a skipped test would hide that it never ran."""
    if os.environ.get("CI") == "true":
        sys.exit(f"{reason}: failed, as CI=true wants this test run")
    print(f"{reason}: skipped")
    sys.exit(77)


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


def walk(acc, path, found, boxes=None, box=None):
    """Collects the showing controls below acc: (path, role, name, enabled, depth, accessible), and
    the showing group boxes: (path, name, name of the group box around it or None)."""
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is None or not has(child, pyatspi.STATE_SHOWING):
            continue
        role = child.getRole()
        # Named steps make a path a reader can follow.
        here = f"{path}/{child.getRoleName()}[{i}]" + (f" {child.name.strip()!r}" if child.name.strip() else "")
        if role in CONTROL_ROLES:
            found.append((here, role, child.name, has(child, pyatspi.STATE_ENABLED), here.count("/"), child))
        inner = box
        # Qt publishes a group box as a panel.
        if role == pyatspi.ROLE_PANEL and boxes is not None:
            boxes.append((here, child.name.strip(), box))
            inner = child.name.strip()
        walk(child, here, found, boxes, inner)


def captions(translation_file):
    """The english captions of the translation file."""
    texts = set()
    with open(translation_file, encoding="utf-8") as rows:
        for row in rows:
            fields = row.rstrip("\r\n").split("\t")
            if len(fields) >= 3 and fields[0] == "stCaptions":
                texts.add(fields[2].strip())
    return texts


def misnamed_boxes(boxes, titles):
    """Group boxes named by something other than a title, or by the title of the box around them (the
    name a box without one of its own is given)."""
    wrong = set()
    for path, name, around in boxes:
        if name and name not in titles:
            wrong.add(f"{path}: not a title of the window")
        elif name and name == around:
            wrong.add(f"{path}: the title of the box around it")
    return wrong


def find_control(window, role, name):
    found = []
    walk(window, "", found)
    return next((f[5] for f in found if f[1] == role and f[2].strip() == name and f[3]), None)


def check_trend_window(app, window):
    """Opens the trend window from the Measure page; returns what is wrong with it."""
    tab = wait_for(lambda: find_control(window, pyatspi.ROLE_PAGE_TAB, "Measure"), "the Measure tab")
    tab.queryAction().doAction(0)
    button = wait_for(lambda: find_control(window, pyatspi.ROLE_PUSH_BUTTON, "Trend"), "the Trend button")
    button.queryAction().doAction(0)
    trend = wait_for(lambda: next((w for w in app if w is not None and w.name.strip() == "Trend"), None),
                     "the trend window")
    wrong = set()
    if trend.getRole() != pyatspi.ROLE_FRAME:
        wrong.add(f"the trend window is published as a {trend.getRoleName()}, not as a window")
    found = []
    walk(trend, "Trend", found)
    wrong.update(f"no accessible name: {f[0]}" for f in found if f[3] and not f[2].strip())
    return wrong, len(found)


def main():
    panel, launcher, folder, translation_file = sys.argv[1:5]
    bus = subprocess.Popen([launcher, "--launch-immediately"], stdout=subprocess.DEVNULL)
    program = None
    try:
        try:
            desktop = wait_for(lambda: pyatspi.Registry.getDesktop(0), "the accessibility registry")
        except SystemExit:
            skip_or_fail("the accessibility bus did not come up")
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

        nameless, pressed, controls, misnamed = set(), set(), set(), set()
        titles = captions(translation_file)
        while True:
            found, boxes = [], []
            walk(window, "", found, boxes)
            misnamed |= misnamed_boxes(boxes, titles)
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
        for fault in sorted(misnamed):
            print(f"group box misnamed: {fault}")
        sys.stdout.flush()
        trend_faults, trend_controls = check_trend_window(app, window)
        print(f"{trend_controls} controls seen in the trend window")
        for fault in sorted(trend_faults):
            print(fault)
        if nameless or misnamed or trend_faults:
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
