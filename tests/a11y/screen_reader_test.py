"""The program as a screen reader meets it: read and driven through the desktop's accessibility
bus (AT-SPI) with pyatspi, as Orca does. Run by with-a11y-bus.sh on a private X server:

    screen_reader_test.py <program> [unittest arguments]
"""
import os
import subprocess
import sys
import time
import unittest

import pyatspi
from gi.repository import Gio, GLib

PROGRAM = sys.argv.pop(1)
# Long enough for a sanitizer build on a busy machine; only a failure waits this long.
PATIENCE = 30

MAIN_CAPTION = "Setup"
HELP_CAPTION = "Instructions for Settings utility"
SUPPORT_CAPTION = "Technical Support"
RELAY = "Relay Enabling"
# Roles of the controls that set something, which must say what they set.
SETTING_ROLES = {"combo box", "push button", "check box", "radio button", "toggle button",
                 "spin button", "slider", "menu item"}

heard = []  # (event type, role of its source, name of the source's window)


def window_of(accessible):
    while accessible is not None and accessible.parent is not None \
            and accessible.parent.getRoleName() != "application":
        accessible = accessible.parent
    return accessible


def hear(event):
    try:
        heard.append((event.type, event.source.getRoleName(), window_of(event.source).name))
    except Exception:  # the source went while we asked: nothing to hear
        pass


def wait_for(condition):
    """Runs the bus's events until condition gives something, and gives that; None on timeout."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + PATIENCE
    while True:
        while context.iteration(False):
            pass
        result = condition()
        if result or time.monotonic() > deadline:
            return result
        time.sleep(0.05)


def walk(accessible):
    yield accessible
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def find(root, role, name=None, shown=True):
    for accessible in walk(root):
        if accessible.getRoleName() == role and (name is None or accessible.name == name) \
                and (not shown or showing(accessible)):
            return accessible
    return None


def act(accessible, action):
    actions = accessible.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    assert action in names, f"{accessible.name!r} offers {names}, not {action!r}"
    actions.doAction(names.index(action))


def setUpModule():
    # A screen reader that starts tells the desktop so; toolkits then open their bridge.
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "ScreenReaderEnabled",
                                         GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, -1, None)
    pyatspi.Registry.registerEventListener(hear, "window:activate", "focus:")


class ScreenReader(unittest.TestCase):
    def setUp(self):
        heard.clear()
        self.program = subprocess.Popen([PROGRAM])
        self.addCleanup(self.end_program)
        self.app = wait_for(self.application)
        self.assertIsNotNone(self.app, "the program never came onto the accessibility bus")
        self.main = wait_for(lambda: self.window(MAIN_CAPTION))
        self.assertIsNotNone(self.main, "no main window on the bus")
        # The start ends with the help window, which takes the keyboard when it comes up.
        self.assertIsNotNone(wait_for(lambda: self.window(HELP_CAPTION)),
                             "the help window never came up")

    def end_program(self):
        self.program.terminate()
        try:
            self.program.wait(10)
        except subprocess.TimeoutExpired:
            self.program.kill()
            self.program.wait()

    def application(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == self.program.pid:
                return app
        return None

    def window(self, caption):
        """The program's top-level window of that caption while it is on the screen."""
        for i in range(self.app.childCount):
            window = self.app.getChildAtIndex(i)
            if window is not None and window.name == caption and showing(window):
                return window
        return None

    def press_marker(self, title):
        act(find(self.main, "push button", title), "Press")
        popup = wait_for(lambda: self.window(title))
        self.assertIsNotNone(popup, f"pressing the marker {title!r} opened no window")
        return popup

    def test_windows_tell_their_kind_and_caption_as_they_come_up(self):
        support_item = find(self.main, "menu item", SUPPORT_CAPTION, shown=False)
        act(support_item, "Press")
        self.assertIsNotNone(wait_for(lambda: self.window(SUPPORT_CAPTION)))
        self.press_marker(RELAY)
        for caption, role in [(MAIN_CAPTION, "frame"), (HELP_CAPTION, "dialog"),
                              (SUPPORT_CAPTION, "dialog"), (RELAY, "dialog")]:
            with self.subTest(window=caption):
                self.assertEqual(self.window(caption).getRoleName(), role)
        # What a screen reader announces a window by: it became active, and the focus went in.
        for caption in [MAIN_CAPTION, HELP_CAPTION, RELAY]:
            with self.subTest(activated=caption):
                self.assertTrue(wait_for(lambda: ("window:activate", self.window(caption)
                                                  .getRoleName(), caption) in heard), heard)
        for caption in [HELP_CAPTION, RELAY]:
            with self.subTest(focused_in=caption):
                self.assertTrue(wait_for(lambda: any(
                    event == "focus:" and window == caption for event, _, window in heard)), heard)

    def test_every_setting_control_says_what_it_sets_and_markers_what_they_explain(self):
        markers = [entry.name for entry in
                   walk(find(self.main, "menu item", "Settings")) if entry.getRoleName()
                   == "menu item" and entry.name != "Settings"]
        self.assertTrue(markers, "the Settings menu lists no marker")
        for title in markers:
            with self.subTest(marker=title):
                description = find(self.main, "push button", title).description
                popup = self.press_marker(title)
                explanation = find(popup, "text").queryText().getText(0, -1)
                self.assertTrue(description.endswith("."), description)
                self.assertTrue(explanation.startswith(description), (description, explanation))
                self.assertLess(len(description), len(explanation))
        nameless = [(accessible.getRoleName(), window_of(accessible).name)
                    for accessible in walk(self.app)
                    if accessible.getRoleName() in SETTING_ROLES and not accessible.name.strip()]
        self.assertEqual(nameless, [])
        self.assertIsNotNone(find(self.window(RELAY), "combo box", RELAY),
                             "the relay list is not named by its topic")

    def test_relay_set_through_the_bus(self):
        popup = self.press_marker(RELAY)
        relay_list = find(popup, "combo box", RELAY)
        self.assertIsNotNone(relay_list, "no relay list in the popup")
        for role, name in [("push button", "Previous"), ("push button", "Next"),
                           ("push button", "Done"), ("text", None)]:
            with self.subTest(control=(role, name)):
                self.assertIsNotNone(find(popup, role, name))
        jumper = next(accessible for accessible in walk(popup)
                      if accessible.name.startswith("jumper,"))
        self.assertEqual(jumper.name, "jumper, cap on middle and right pins")

        item = next(item for item in walk(relay_list) if item.name == "Always Energized")
        act(item, "Press")
        self.assertTrue(wait_for(lambda: jumper.name == "jumper, cap on left and middle pins"),
                        jumper.name)
        self.assertTrue(item.getState().contains(pyatspi.STATE_SELECTED))

        # The key goes to the active window, as a person's would.
        self.assertTrue(wait_for(lambda: popup.getState().contains(pyatspi.STATE_ACTIVE)))
        pyatspi.Registry.generateKeyboardEvent(0xff1b, None, pyatspi.KEY_SYM)  # Escape
        self.assertTrue(wait_for(lambda: self.window(RELAY) is None),
                        "Escape left the popup on the screen")


if __name__ == "__main__":
    unittest.main(verbosity=2)
