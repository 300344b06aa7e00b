#!/usr/bin/env bash
# Wake-ups of the idle program beside a bare Qt window: the voluntary context switches of each
# of their threads (each one a sleep ended by a timer or an event) over a few seconds, once the
# windows are up. Each thread counts what it did within the window: from where it stood at the
# start (or from nothing when it began later) to where it was last seen, sampled four times a
# second, so a pooled thread that ends meanwhile counts what it did before it ended (only a
# thread that begins and ends between two samples goes unseen). By default on an X server
# without a window manager, the focus on the screen, so neither window has it; with FOCUS=1 under
# a window manager (openbox, started when none runs) that gives each window the focus as it
# maps, as a learner sees it: a focused word box blinks its caret, as it must, and the bare
# window then has one too.
#
#   bench/idle_wakeups.sh [program] [seconds] [display]   (defaults: build/kalvento 10 :29)
#   FOCUS=1 bench/idle_wakeups.sh ...                      (focused, under a window manager)
#
# It prints both rates and fails when the program wakes more than half a time a second more
# often than the bare window: nothing on its idle screen needs a timer (with FOCUS=1 the bare
# window has a focused word box of its own, so both carets blink).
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

focus=${FOCUS:-0}
# A window manager runs when the window the root names as its check exists (a manager that
# ended leaves the root's property behind).
managed() {
  local id
  id=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '/window id/ {print $NF}')
  [[ -n "$id" ]] && xprop -id "$id" _NET_WM_NAME >/dev/null 2>&1
}
if [[ "$focus" == 1 ]] && ! managed; then
  openbox >/dev/null 2>&1 & started+=($!)
  for _ in $(seq 100); do managed && break; sleep 0.05; done
fi

# One sample: "tid switches" for every thread of process $1.
sample() {
  local f
  for f in /proc/"$1"/task/*/status; do
    awk '/^Pid:/ {t = $2} /^voluntary_ctxt_switches/ {print t, $2}' "$f" 2>/dev/null || true
  done
}

# Wake-ups a second of the process started by "$@", measured after it has settled.
rate() {
  "$@" >/dev/null 2>&1 & local pid=$!
  started+=("$pid")
  sleep 6
  # Without a window manager: the focus to the screen itself, away from the window.
  [[ "$focus" == 1 ]] || xdotool windowfocus "$(xwininfo -root | awk '/Window id:/ {print $4}')" 2>/dev/null || true
  sleep 1
  local samples end
  samples=$(mktemp)
  end=$(($(date +%s%N) + secs * 1000000000))
  { echo start; sample "$pid"; } >>"$samples"
  while (($(date +%s%N) < end)); do
    sleep 0.25
    { echo next; sample "$pid"; } >>"$samples"
  done
  kill "$pid"; wait "$pid" 2>/dev/null || true
  # Per thread: its last count less its count at the start (0 for a thread begun later).
  awk -v s="$secs" '$1 == "start" {first = 1; next} $1 == "next" {first = 0; next}
    { if (first) base[$1] = $2; else if (!($1 in base)) base[$1] = 0; last[$1] = $2 }
    END {for (t in last) n += last[t] - base[t]; printf "%.2f\n", n / s}' "$samples"
  rm -f "$samples"
}

home=$(mktemp -d); mkdir -m 700 "$home/run"
program=$(rate env HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
  XDG_RUNTIME_DIR="$home/run" KALVENTO_HOME="$here/data" "$prog")
rm -rf "$home"
# Under a window manager the bare window has a focused word box too, its caret blinking.
if [[ "$focus" == 1 ]]; then bare=$(rate "$floor" --caret); else bare=$(rate "$floor"); fi
echo "wake-ups a second: program $program, bare window $bare"
awk -v p="$program" -v b="$bare" 'BEGIN {exit !(p <= b + 0.5)}' ||
  { echo "the idle program wakes more often than a bare window" >&2; exit 1; }
