#!/usr/bin/env python3
"""Twenty session loads by keys, as a blind child makes them, heard as a screen reader hears them.

The real program runs on the display of tests/support/xsession.sh (Xvfb, openbox in its default
configuration) with a session bus of its own and the accessibility bus switched on. Keys go
through the X server with xdotool: the canvas gets them (Shift+Tab), the context-menu key opens
the main menu, Down walks it to "Sitzung", Right opens the submenu and Return chooses "Sitzung
laden"; in "Kalvento - Sitzung laden" the path of a session saved the same way is typed, at once
or after a pause, and Return. After each load the test believes only what X and the bus say:
X's active window (_NET_ACTIVE_WINDOW) is the main window, the bus shows a focused object of the
program in an active window, and a Tab gives a focus event a reader hears.

    tests/support/xsession.sh /usr/bin/python3 tests/x11/sessionloads_test.py PROGRAM DATA_FOLDER

The accessibility bus, the session bus and the program end with the script, however it ends.
"""

import ctypes
import importlib.util
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

LOADS = 20
# How long the program may take to answer a key, or to start: room for the sanitizer build on a
# machine with every core busy. A load the reader hears answers within a tenth of a second on a
# quiet machine.
ANSWER_S = 20.0
START_S = 120.0
# The pause some loads leave between the dialog's showing and the first key typed into it.
PAUSE_S = 1.5
# Failing loads after which the rest are not tried: each waits out the deadlines.
MAX_FAILURES = 3

PR_SET_PDEATHSIG = 1

children = []


def log(text):
    print(text, flush=True)


def end(signum, _frame):
    raise SystemExit(128 + signum)


def end_with_this_script():
    # Also where the script is killed outright (a test run's timeout): the child is told to end.
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def start(args, **kwargs):
    proc = subprocess.Popen(args, preexec_fn=end_with_this_script, **kwargs)
    children.append(proc)
    return proc


def stop(proc):
    if proc.poll() is not None:
        return
    proc.terminate()
    try:
        proc.wait(timeout=30)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


def run(args):
    """Output of a command that must end within the deadline; None where it failed."""
    try:
        done = subprocess.run(args, capture_output=True, text=True, timeout=ANSWER_S)
    except subprocess.TimeoutExpired:
        return None
    return done.stdout.strip() if done.returncode == 0 else None


def xdotool(*args):
    if run(["xdotool", *args]) is None:
        raise Failure("xdotool %s failed" % " ".join(args))


def keys(*names):
    xdotool("key", "--clearmodifiers", *names)


class Failure(Exception):
    pass


def session_bus():
    """Starts a session bus of the test's own; its address."""
    daemon = start(["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"],
                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    ready, _, _ = select.select([daemon.stdout], [], [], START_S)
    address = daemon.stdout.readline().strip() if ready else ""
    if not address:
        raise Failure("the session bus did not start")
    return address


def accessibility_bus(launcher):
    """Starts the accessibility bus and switches it on, as a desktop does for a screen reader."""
    start([launcher, "--launch-immediately"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + START_S
    while run(["gdbus", "call", "--session", "--dest", "org.a11y.Bus", "--object-path", "/org/a11y/bus",
               "--method", "org.freedesktop.DBus.Properties.Set", "org.a11y.Status", "IsEnabled",
               "<true>"]) is None:
        if time.monotonic() > deadline:
            raise Failure("the accessibility bus could not be switched on")
        time.sleep(0.1)


def active_x_window():
    """X's active window, as the window manager names it on the root window; 0 for none."""
    out = run(["xprop", "-root", "_NET_ACTIVE_WINDOW"]) or ""
    try:
        return int(out.split()[-1], 16)
    except (IndexError, ValueError):
        return 0


def managed_windows():
    """The windows the window manager manages (_NET_CLIENT_LIST): those shown and not withdrawn."""
    out = run(["xprop", "-root", "_NET_CLIENT_LIST"]) or ""
    return [int(w.strip(","), 16) for w in out.split("#", 1)[-1].split()] if "#" in out else []


def shown_windows(pid, title):
    out = run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid), "--name", "^%s$" % title])
    return [int(w) for w in out.split()] if out else []


class Reader:
    """What a screen reader learns from the bus about the program."""

    def __init__(self, pyatspi, glib):
        self.pyatspi = pyatspi
        self.context = glib.MainContext.default()
        self.events = []
        for kind in ("object:state-changed:focused", "window:activate", "window:deactivate"):
            pyatspi.Registry.registerEventListener(self.note, kind)

    def note(self, event):
        if event.type.startswith("object:state-changed") and event.detail1 != 1:
            return
        try:
            app = event.source.getApplication()
            if not app or (app.name or "").lower() != "kalvento":
                return
            self.events.append((event.type, event.source, event.source.getRoleName(), event.source.name))
        except Exception:  # an object gone before it was asked
            pass

    def pump(self):
        while self.context.iteration(False):
            pass

    def wait(self, what, condition, deadline_s=ANSWER_S):
        deadline = time.monotonic() + deadline_s
        while True:
            self.pump()
            found = condition()
            if found:
                return found
            if time.monotonic() > deadline:
                raise Failure("%s: not within %.0f s; the bus told %s" % (what, deadline_s, self.told()))
            time.sleep(0.02)

    def mark(self):
        self.pump()
        return len(self.events)

    def told(self, since=None):
        shown = self.events[since:] if since is not None else self.events[-8:]
        return "[%s]" % ", ".join("%s %s '%s'" % (kind.split(":")[-1], role, name) for kind, _, role, name in shown)

    def focus_since(self, since):
        """The objects whose focus the bus told since `since`, with their roles and names."""
        self.pump()
        return [(src, role, name) for kind, src, role, name in self.events[since:] if kind.endswith(":focused")]

    def heard_since(self, since, role=None):
        """The last focus told since `since` (of that role), in a window the bus shows active, on
        an object that still has the focus: what a reader speaks."""
        for src, r, n in reversed(self.focus_since(since)):
            if role and r != role:
                continue
            # A menu's entries are told from the menu's own window, which never takes the
            # activation: a reader speaks them as they are told.
            if r == "menu item" or (self.focused(src) and self.in_active_window(src)):
                return (src, r, n)
        return None

    def focused(self, obj):
        try:
            return obj.getState().contains(self.pyatspi.STATE_FOCUSED)
        except Exception:
            return False

    def in_active_window(self, obj):
        try:
            while obj is not None and obj.getRoleName() not in ("frame", "dialog", "window"):
                obj = obj.parent
            return obj is not None and obj.getState().contains(self.pyatspi.STATE_ACTIVE)
        except Exception:
            return False

    def application(self):
        desktop = self.pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and (app.name or "").lower() == "kalvento":
                return app
        return None

    def focused_object(self):
        """The object of the program the bus shows focused in an active window, found as a
        reader finds it when it comes to a window: by walking what shows."""
        app = self.application()
        if app is None:
            return None
        showing = self.pyatspi.STATE_SHOWING

        def walk(obj, depth):
            try:
                state = obj.getState()
                if depth > 0 and not state.contains(showing):
                    return None
                if state.contains(self.pyatspi.STATE_FOCUSED):
                    return obj
                for i in range(obj.childCount):
                    child = obj.getChildAtIndex(i)
                    found = child is not None and depth < 40 and walk(child, depth + 1)
                    if found:
                        return found
            except Exception:
                pass
            return None

        found = walk(app, 0)
        return found if found and self.in_active_window(found) else None


# Qt's accessibility bridge (QSpiApplicationAdaptor, in libQt6Gui) holds a copy of every key
# while it asks the accessibility registry whether a reader takes the key, and then posts the copy
# to the window the key first went to. A copy whose window is gone by then (a menu's or a file
# dialog's, closed by the key before) is dropped without being deleted, as are the copies still
# waiting when the program ends: a leak of 88 bytes and the key's text each, allocated by
# libQt6Gui itself. The registry answers late on a busy machine, so the leak comes with load.
# Debian's libQt6Gui has no name for that function, so the leak checker can only match the
# library: the program of this test, the only one where a reader's listeners make the bridge hold
# keys, has leaks whose allocation passed through libQt6Gui suppressed besides scripts/lsan.supp's.
# What the program allocates itself is still reported unless libQt6Gui called it directly: the
# run's unwinder stops at the first frame of Qt's, whose libraries keep no frame pointers.
QT_HELD_KEYS = "leak:libQt6Gui.so\n"


def sanitizer_options(home):
    """The leak checker's options for the program: those given, with Qt's held keys added to
    their suppressions."""
    options = os.environ.get("LSAN_OPTIONS", "")
    given = re.search(r"(?:^|:)suppressions=('[^']*'|\"[^\"]*\"|[^:]*)", options)
    suppressions = ""
    if given:
        with open(given.group(1).strip("'\""), encoding="utf-8") as f:
            suppressions = f.read()
        options = options[:given.start()] + options[given.end():]
    path = os.path.join(home, "lsan.supp")
    with open(path, "w", encoding="utf-8") as f:
        f.write(suppressions + "\n" + QT_HELD_KEYS)
    return "suppressions='%s'%s%s" % (path, ":" if options and not options.startswith(":") else "", options)


class Program:
    def __init__(self, path, data, home):
        self.ready = os.path.join(home, "ready")
        env = dict(os.environ, KALVENTO_HOME=data, KALVENTO_READY_FILE=self.ready,
                   LSAN_OPTIONS=sanitizer_options(home))
        self.log = open(os.path.join(home, "program.log"), "ab")
        self.proc = start([path], env=env, stdout=self.log, stderr=subprocess.STDOUT)
        self.main = 0

    def alive(self):
        if self.proc.poll() is not None:
            raise Failure("the program ended with %s" % self.proc.returncode)

    def end(self):
        """Ends the run as the desktop's log-out does (SIGTERM), which ends it normally: another
        status is a fault, such as a report of the sanitizers (which abort the program)."""
        stop(self.proc)
        if self.proc.returncode != 0:
            raise Failure("the program ended with %s on SIGTERM" % self.proc.returncode)


def walk_menu(reader, path):
    """Opens the main menu by the context-menu key and walks it by keys to the entry `path`
    names level by level, going by what a reader hears: Down until the entry is heard, then Right
    into its submenu, or Return on the last."""
    since = reader.mark()
    keys("Menu")
    for level, caption in enumerate(path):
        heard = reader.wait("a menu entry heard after %s" % (path[:level] or "Menu"),
                            lambda: reader.heard_since(since, role="menu item"))
        for _ in range(40):
            if heard[2] == caption:
                break
            since = reader.mark()
            keys("Down")
            heard = reader.wait("the next menu entry heard after Down from '%s'" % heard[2],
                                lambda: reader.heard_since(since, role="menu item"))
        else:
            raise Failure("the menu has no entry '%s'" % caption)
        since = reader.mark()
        keys("Return" if level + 1 == len(path) else "Right")
    return since


def answer_file_dialog(reader, program, title, since, path, pause):
    """Types `path` and Return into the file dialog `title` once it shows with the keys and a
    reader heard it, at once or after a pause; where the bus's events stood at Return."""
    box = reader.wait("'%s' shows with the keys" % title,
                      lambda: [w for w in shown_windows(program.proc.pid, title) if w == active_x_window()])[0]
    reader.wait("a control of '%s' heard" % title, lambda: reader.heard_since(since))
    if pause:
        time.sleep(PAUSE_S)
    xdotool("type", "--delay", "20", path)
    answered = reader.mark()
    keys("Return")
    reader.wait("'%s' gone" % title, lambda: box not in managed_windows())
    return answered


def focus_canvas(reader):
    """Shift+Tab until the canvas is heard with the keys, where it has not got them."""
    focused = reader.focused_object()
    if focused and focused.getRoleName() == "canvas":
        return
    for _ in range(40):
        since = reader.mark()
        keys("shift+Tab")
        heard = reader.wait("a control heard after Shift+Tab", lambda: reader.heard_since(since))
        if heard[1] == "canvas":
            return
    raise Failure("Shift+Tab never reached the canvas; heard: %s" % reader.told(0))


def check_load(reader, program, file, pause):
    """One load by keys, then what X and the bus show of the main window."""
    since = walk_menu(reader, ["Sitzung", "Sitzung laden"])
    answered = answer_file_dialog(reader, program, "Kalvento - Sitzung laden", since, file, pause)
    program.alive()
    reader.wait("X's active window is the main window again", lambda: active_x_window() == program.main)
    reader.wait("the bus shows a focused object of the main window", reader.focused_object)
    since = reader.mark()
    keys("Tab")
    reader.wait("a focus heard after Tab", lambda: reader.heard_since(since))
    log("  told from Return on: %s" % reader.told(answered))
    focus_canvas(reader)


def start_program(reader, program_path, data, home):
    """Starts the program and waits until its main window has the keys for X and for the bus,
    with the canvas focused."""
    program = Program(program_path, data, home)
    reader.wait("the program's main window", lambda: os.path.exists(program.ready) or program.alive(), START_S)
    program.main = reader.wait("the main window active for X",
                               lambda: active_x_window() in shown_windows(program.proc.pid, "Kalvento.*") and
                               active_x_window(), START_S)
    reader.wait("the bus shows a focused object", reader.focused_object, START_S)
    focus_canvas(reader)
    return program


def bus_launcher():
    """The accessibility bus's launcher and None; or None and the exit code where a tool this
    needs is missing: as tests/support/xsession.sh does where Xvfb or openbox is missing, 1 under
    CI, which must run the display tests, else 77, a skipped test."""
    launcher = next((p for p in ("/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher")
                     if os.access(p, os.X_OK)), None)
    missing = [tool for tool in ("xdotool", "xprop", "dbus-daemon", "gdbus") if not shutil.which(tool)]
    if not launcher:
        missing.append("at-spi-bus-launcher")
    if not importlib.util.find_spec("pyatspi"):
        missing.append("pyatspi for %s" % sys.executable)
    if not missing:
        return launcher, None
    if os.environ.get("CI", "") not in ("", "false"):
        print("%s: not installed; CI must run the display tests: this fails." % ", ".join(missing))
        return None, 1
    print("%s: not installed (scripts/setup --tests installs them); the test is skipped." % ", ".join(missing))
    return None, 77


def listening_reader(home, launcher):
    """Makes `home` the program's home with its own XDG folders and the sounds off, starts a
    session bus and an accessibility bus of their own, and returns a reader listening on it."""
    for name, folder in (("HOME", ""), ("XDG_CONFIG_HOME", "config"), ("XDG_DATA_HOME", "data"),
                         ("XDG_CACHE_HOME", "cache"), ("XDG_RUNTIME_DIR", "run")):
        os.environ[name] = os.path.join(home, folder)
        os.makedirs(os.environ[name], mode=0o700, exist_ok=True)
    os.makedirs(os.path.join(home, "config", "Kalvento"))
    with open(os.path.join(home, "config", "Kalvento", "Kalvento.conf"), "wb") as conf:
        conf.write(b"[Settings]\r\nSoundOnActions=0\r\n")
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = session_bus()
    accessibility_bus(launcher)
    # Only now: the bindings find the accessibility bus through the session bus.
    import pyatspi
    from gi.repository import GLib
    return Reader(pyatspi, GLib)


def reader_test_main(name, check):
    """The main of a test of what a reader hears in the program: the program is started on the
    bus of a listening reader and `check(reader, program)` answers whether what it heard passes;
    `name` is the script's, for its usage line and its home."""
    if len(sys.argv) != 3:
        print("usage: %s_test.py PROGRAM DATA_FOLDER" % name, file=sys.stderr)
        return 2
    program_path, data = sys.argv[1], sys.argv[2]
    launcher, code = bus_launcher()
    if not launcher:
        return code

    home = tempfile.mkdtemp(prefix="kv-%s." % name)
    try:
        reader = listening_reader(home, launcher)
        program = start_program(reader, program_path, data, home)
        return 0 if check(reader, program) else 1
    finally:
        for proc in reversed(children):
            stop(proc)
        shutil.rmtree(home, ignore_errors=True)


def run_script(main):
    """Runs a test script's `main` to its exit code: the signals that end a test run end it, and
    a Failure fails it with its reason."""
    signal.signal(signal.SIGTERM, end)
    signal.signal(signal.SIGHUP, end)
    try:
        sys.exit(main())
    except Failure as failure:
        print("FAILED: %s" % failure, flush=True)
        sys.exit(1)


def main():
    if len(sys.argv) != 3:
        print("usage: sessionloads_test.py PROGRAM DATA_FOLDER", file=sys.stderr)
        return 2
    program_path, data = sys.argv[1], sys.argv[2]
    launcher, code = bus_launcher()
    if not launcher:
        return code

    home = tempfile.mkdtemp(prefix="kv-sessionloads.")
    passed = False
    try:
        reader = listening_reader(home, launcher)

        program = start_program(reader, program_path, data, home)

        file = os.path.join(home, "sitzung.tvq")
        since = walk_menu(reader, ["Sitzung", "Sitzung speichern als"])
        answer_file_dialog(reader, program, "Kalvento - Sitzung speichern", since, file, False)
        reader.wait("the session saved", lambda: os.path.exists(file))
        reader.wait("the main window heard again", reader.focused_object)
        focus_canvas(reader)

        failed = []
        tried = 0
        for load in range(1, LOADS + 1):
            pause = load % 2 == 0
            log("load %d (%s)" % (load, "typed after a pause" if pause else "typed at once"))
            tried = load
            try:
                check_load(reader, program, file, pause)
            except Failure as failure:
                log("  FAILED: %s" % failure)
                failed.append(load)
                program.alive()
                if len(failed) >= MAX_FAILURES:
                    break
                # A run whose window lost its reader stays so: the next load starts in a new
                # run, so that each load counts on its own.
                program.end()
                os.remove(program.ready)
                program = start_program(reader, program_path, data, home)
        log("%d of %d loads left the main window without a focus a reader hears%s" %
            (len(failed), tried, ": " + ", ".join(map(str, failed)) if failed else ""))
        program.end()
        passed = not failed
        return 0 if passed else 1
    finally:
        for proc in reversed(children):
            stop(proc)
        log_path = os.path.join(home, "program.log")
        if not passed and os.path.exists(log_path):
            with open(log_path, "rb") as out:
                text = out.read().decode("utf-8", "replace")
            if text.strip():
                print("program's output:\n" + text, flush=True)
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    run_script(main)
