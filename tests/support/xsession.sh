#!/usr/bin/env bash
# Runs a command on an X display of its own with a window manager, as users meet the program:
# focus, activation, stacking and screen size come from a real X server (Xvfb) and openbox, not
# from Qt's offscreen platform.
#
#   tests/support/xsession.sh [--screen WIDTHxHEIGHTxDEPTH] [--dpi DOTS] [--] command [arguments...]
#
# Xvfb takes the first free display number (-displayfd), without key repeat, 1280x800x24 unless --screen says
# otherwise; with --dpi the X resources give the fonts DOTS an inch (Xft.dpi), as a desktop set
# to a larger scale does (192 for twice the scale), and Qt takes its scale from them; openbox is
# started on it and the command runs once openbox manages windows, with
# DISPLAY set and QT_QPA_PLATFORM=xcb (over any offscreen the caller set). The rest of the
# environment passes through (QT_SCALE_FACTOR, the sanitizers' options, ...). The command's exit
# status is this script's; the server and the window manager end with it, however it ends.
#
# Where Xvfb or openbox is missing the command does not run: the script says why and ends with
# 77, which ctest counts as a skipped test, not a passed one. Under CI (CI set to anything but
# "false", as CI services and .ci/run set it) the display tests must run, so it ends with 1. A
# display that does not come up ends it with 1 as well.
set -uo pipefail

screen=1280x800x24
dpi=""
while [ $# -gt 0 ]; do
  case "$1" in
    --screen) screen="$2"; shift 2 ;;
    --dpi) dpi="$2"; shift 2 ;;
    --) shift; break ;;
    *) break ;;
  esac
done
if [ $# -eq 0 ]; then
  echo "usage: xsession.sh [--screen WIDTHxHEIGHTxDEPTH] [--dpi DOTS] [--] command [arguments...]" >&2
  exit 2
fi

# How long the server and the window manager may take to come up before the run is given up:
# a guard against a hang, with room for a machine with every core busy.
deadline_s=60

unavailable() {
  if [ -n "${CI:-}" ] && [ "$CI" != false ]; then
    echo "xsession.sh: $1. CI must run the display tests: this fails." >&2
    exit 1
  fi
  echo "xsession.sh: $1; the display tests are skipped." >&2
  exit 77
}

run_dir=""
server_pid=""
wm_pid=""
cleanup() {
  # The window manager first, so it does not report the lost display.
  if [ -n "$wm_pid" ]; then kill -CONT "$wm_pid" 2>/dev/null; kill "$wm_pid" 2>/dev/null; wait "$wm_pid" 2>/dev/null; fi
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null; fi
  if [ -n "$run_dir" ]; then rm -rf "$run_dir"; fi
}
trap cleanup EXIT
# A signal ends the command (its own process group is not ours to reach), then the script, and the
# EXIT trap stops the server and the window manager.
command_pid=""
on_signal() {
  if [ -n "$command_pid" ]; then kill -TERM "$command_pid" 2>/dev/null; fi
  exit "$1"
}
trap 'on_signal 130' INT
trap 'on_signal 143' TERM
trap 'on_signal 129' HUP

xvfb="$(command -v Xvfb || true)"
openbox="$(command -v openbox || true)"
if [ -z "$xvfb" ]; then unavailable "Xvfb is not installed (scripts/setup --tests installs it)"; fi
if [ -z "$openbox" ]; then unavailable "openbox is not installed (scripts/setup --tests installs it)"; fi

run_dir="$(mktemp -d "${TMPDIR:-/tmp}/kv-xsession.XXXXXX")"
# The server writes the display number it took, then a line end, once it accepts connections.
# Made before the server starts, so the wait below never reads a file that is not there yet.
: >"$run_dir/display"
# Without key repeat (-r): xdotool presses and lets go of each key it types through the server,
# and a server starved by a busy machine may take the release after its repeat delay and type
# the key twice ("/tmp" as "/tmmp", one Down two entries on). A child's keyboard stamps its own
# times; a test that holds a key down switches the repeat on for itself.
"$xvfb" -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset -r 3>"$run_dir/display" \
  >"$run_dir/xvfb.log" 2>&1 &
server_pid=$!

give_up() {
  echo "xsession.sh: $1" >&2
  sed 's/^/  | /' "$run_dir"/*.log >&2 2>/dev/null
  exit 1
}

end=$((SECONDS + deadline_s))
until [ "$(wc -l <"$run_dir/display")" -ge 1 ]; do
  if ! kill -0 "$server_pid" 2>/dev/null; then give_up "Xvfb ended before it took a display"; fi
  if [ $SECONDS -ge $end ]; then give_up "Xvfb took no display within ${deadline_s} s"; fi
  sleep 0.05
done
export DISPLAY=":$(head -n1 "$run_dir/display" | tr -d '[:space:]')"

# The resources a desktop's settings daemon puts on the root window, as xrdb would (xprop is
# there already for the wait below).
if [ -n "$dpi" ]; then
  if ! command -v xprop >/dev/null 2>&1; then unavailable "xprop (x11-utils) is not installed"; fi
  xprop -root -format RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t%s\n' "$dpi")" ||
    give_up "the X resources could not be set on $DISPLAY"
fi

# openbox with its own configuration folders, so a user's settings do not change the tests'
# windows; no session manager.
mkdir -p "$run_dir/config" "$run_dir/cache"
XDG_CONFIG_HOME="$run_dir/config" XDG_CACHE_HOME="$run_dir/cache" \
  "$openbox" --sm-disable >"$run_dir/openbox.log" 2>&1 &
wm_pid=$!
# A window manager that manages windows names its check window on the root window
# (_NET_SUPPORTING_WM_CHECK), as the EWMH desktop standard asks.
managing() {
  if command -v xprop >/dev/null 2>&1; then
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
  else
    # Without x11-utils: give openbox a moment once it is running.
    sleep 1
    kill -0 "$wm_pid" 2>/dev/null
  fi
}
until managing; do
  if ! kill -0 "$wm_pid" 2>/dev/null; then give_up "openbox ended on $DISPLAY before it managed windows"; fi
  if [ $SECONDS -ge $end ]; then give_up "openbox did not manage windows on $DISPLAY within ${deadline_s} s"; fi
  sleep 0.05
done

export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
export KV_X11_SCREEN="$screen"
if [ -n "$dpi" ]; then export KV_X11_DPI="$dpi"; fi
# For tests that hold the window manager up (SIGSTOP, then SIGCONT), as a busy desktop is slow
# to manage a window.
export KV_X11_WM_PID="$wm_pid"
# On a real display xkbcommon copies the keymap's names with strndup from replies that hold no
# terminating zero, which is correct C; AddressSanitizer's strict string checks take it for an
# overflow in that library, so commands on this display run without them.
if [ -n "${ASAN_OPTIONS:-}" ]; then
  export ASAN_OPTIONS="${ASAN_OPTIONS//strict_string_checks=1/strict_string_checks=0}"
fi

"$@" &
command_pid=$!
wait "$command_pid"
status=$?
command_pid=""
exit "$status"
