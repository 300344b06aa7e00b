#!/usr/bin/env python3
"""Down in a submenu that has no other entry to go to, heard as a screen reader hears it.

The real program runs on the display of tests/support/xsession.sh with the accessibility bus
switched on, as tests/x11/sessionloads_test.py runs it (whose helpers this test shares). The
main menu is opened on the canvas by the context-menu key and walked by keys to
"Rechtschreib-Tipp", whose submenu holds one entry; Right opens it, and Down, which finds no
other entry, must tell a reader that entry again, as Down in a submenu of several entries tells
the next one ("Alle Morpheme"). "Aktion" with nothing to undo holds two greyed entries: its first
is heard as it opens and again at Down.

    tests/support/xsession.sh /usr/bin/python3 tests/x11/submenudown_test.py PROGRAM DATA_FOLDER
"""

import importlib.util
import os
import time

spec = importlib.util.spec_from_file_location(
    "sessionloads", os.path.join(os.path.dirname(os.path.abspath(__file__)), "sessionloads_test.py"))
loads = importlib.util.module_from_spec(spec)
spec.loader.exec_module(loads)

# Anything a key brings is told by then on a quiet machine many times over.
SETTLE_S = 1.0


def down_in_submenu(reader, head):
    """Walks the main menu to `head`, opens its submenu and presses Down; the menu entries the
    bus told after Down."""
    opened = loads.walk_menu(reader, [head])
    # walk_menu pressed Right on the head: the submenu's first entry is heard.
    reader.wait("an entry of '%s' heard" % head, lambda: reader.heard_since(opened, role="menu item"))
    time.sleep(SETTLE_S)
    since = reader.mark()
    loads.keys("Down")
    try:
        reader.wait("an entry heard after Down in '%s'" % head, lambda: reader.heard_since(since, role="menu item"))
    except loads.Failure:
        pass
    time.sleep(SETTLE_S)
    heard = [name for _, role, name in reader.focus_since(since) if role == "menu item"]
    loads.keys("Escape")
    loads.keys("Escape")
    return heard


def check(reader, program):
    failed = False
    for head, expected in (("Rechtschreib-Tipp", ["Tipp zeigen"]), ("Alle Morpheme", ["Alle Morpheme zeigen"]),
                           ("Aktion", ["Rückgängig machen"])):
        heard = down_in_submenu(reader, head)
        program.alive()
        loads.log("Down in '%s': heard %s" % (head, heard))
        if heard != expected:
            loads.log("  FAILED: expected %s" % expected)
            failed = True
        loads.focus_canvas(reader)
    return not failed


if __name__ == "__main__":
    loads.run_script(lambda: loads.reader_test_main("submenudown", check))
