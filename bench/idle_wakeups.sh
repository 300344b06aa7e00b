#!/usr/bin/env bash
# Wake-ups of the idle program beside a bare Qt window: the voluntary context switches of all
# their threads (each one a sleep ended by a timer or an event) over a few seconds, once the
# windows are up, on an X server without a window manager, where neither window has the focus
# (a focused word box adds its caret's blink, about 2 a second, as it must).
#
#   bench/idle_wakeups.sh [program] [seconds] [display]   (defaults: build/kalvento 10 :29)
#
# It prints both rates and fails when the program wakes more than half a time a second more
# often than the bare window: nothing on its idle screen needs a timer.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
prog=$(realpath "${1:-$here/build/kalvento}")
secs=${2:-10}
export DISPLAY=${3:-:29}
floor=${BENCH:-$(dirname "$prog")/bench}/startup_floor
[[ -x "$floor" ]] || { echo "missing $floor: build with -DKALVENTO_BUILD_BENCH=ON, or set BENCH" >&2; exit 1; }

started=()
cleanup() { for p in "${started[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap cleanup EXIT
if ! xdpyinfo >/dev/null 2>&1; then
  Xvfb "$DISPLAY" -screen 0 1280x1024x24 >/dev/null 2>&1 & started+=($!)
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
fi

switches() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ {n += $2} END {print n + 0}'; }

# Wake-ups a second of the process started by "$@", measured after it has settled.
rate() {
  "$@" >/dev/null 2>&1 & local pid=$!
  started+=("$pid")
  sleep 6
  # The focus to the screen itself, away from the window.
  xdotool windowfocus "$(xwininfo -root | awk '/Window id:/ {print $4}')" 2>/dev/null || true
  sleep 1
  local a b
  a=$(switches "$pid"); sleep "$secs"; b=$(switches "$pid")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  awk -v a="$a" -v b="$b" -v s="$secs" 'BEGIN {printf "%.2f\n", (b - a) / s}'
}

home=$(mktemp -d); mkdir -m 700 "$home/run"
program=$(rate env HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
  XDG_RUNTIME_DIR="$home/run" KALVENTO_HOME="$here/data" "$prog")
rm -rf "$home"
bare=$(rate "$floor")
echo "wake-ups a second: program $program, bare window $bare"
awk -v p="$program" -v b="$bare" 'BEGIN {exit !(p <= b + 0.5)}' || { echo "the idle program wakes more often than a bare window" >&2; exit 1; }
