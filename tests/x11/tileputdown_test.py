#!/usr/bin/env python3
"""A tile carried by keys and put down soon after an arrow, heard as a screen reader hears it.

The real program runs on the display of tests/support/xsession.sh with the accessibility bus
switched on, as tests/x11/sessionloads_test.py runs it (whose helpers this test shares). On the
canvas Down rings a tile and Space picks it up; then two arrows and Space come at once, the way a
quick hand types them: the second arrow's place is still owed when Space puts the tile down. The
reader reads each alert's name as its showing reaches it, after the program went on, so every
alert must keep its own words: the place, then the put-down, each heard once and in that order.
Run as tests/x11/submenudown_test.py is, with this script's name.
"""

import os
import sys
import time

# The helpers the reader tests share.
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sessionloads_test as loads  # noqa: E402

ROUNDS = 4
# Anything a key brings is told by then on a quiet machine many times over.
SETTLE_S = 1.0
SHOWING = "object:state-changed:showing"


def alerts_since(reader, since):
    """The names of the program's alerts the bus showed since `since`, read as a reader reads
    them: once their showing has reached it."""
    reader.pump()
    return [name for kind, _, role, name in reader.events[since:] if kind == SHOWING and role == "alert"]


def put_down_soon_after_arrows(reader):
    """Picks the ringed tile up, then types two arrows and Space at once; the alerts heard from
    the arrows on."""
    since = reader.mark()
    loads.keys("space")
    reader.wait("the tile picked up", lambda: any(n.endswith(" aufgenommen") for n in alerts_since(reader, since)))
    since = reader.mark()
    loads.xdotool("key", "--clearmodifiers", "--delay", "40", "Right", "Right", "space")
    reader.wait("the tile put down", lambda: any(n.endswith(" abgelegt") for n in alerts_since(reader, since)))
    time.sleep(SETTLE_S)
    return alerts_since(reader, since)


def check(reader, program):
    reader.pyatspi.Registry.registerEventListener(reader.note, SHOWING)
    # The arrows ring a tile of those the start lays on the canvas.
    loads.keys("Down")
    time.sleep(SETTLE_S)
    failed = False
    for round_ in range(ROUNDS):
        heard = put_down_soon_after_arrows(reader)
        program.alive()
        loads.log("round %d: heard %s" % (round_, heard))
        put = [n for n in heard if n.endswith(" abgelegt")]
        before = heard[heard.index(put[0]) - 1] if put and heard.index(put[0]) > 0 else ""
        if len(put) != 1 or heard[-1] != put[0] or not before or before.endswith((" abgelegt", " aufgenommen")):
            loads.log("  FAILED: expected the place, then the put-down once, last")
            failed = True
    program.end()
    return not failed


if __name__ == "__main__":
    loads.run_script(lambda: loads.reader_test_main("tileputdown", check))
