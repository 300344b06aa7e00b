#!/usr/bin/env bash
# Start-up time as the learner sees it: from exec of the program to its main window mapped on
# an X server, several runs, with the median and the spread. Each run starts with a fresh home
# (first start: settings written, welcome shown as configured), so no run profits from another.
#
#   bench/startup_time.sh [program] [runs] [display]       (defaults: build/kalvento 9 :28)
#   FLOOR=path/to/startup_floor   the bare Qt window to compare with (default: next to the
#                                 program in bench/, built with -DKALVENTO_BUILD_BENCH=ON)
#   FULL=1 bench/startup_time.sh ...   the full German word list (wngerman) as the dictionary
#
# An Xvfb with openbox is started on the display when none answers there. The window is seen
# mapped by polling xdotool every 2 ms, so figures carry about 3 ms of observation delay; the
# baselines carry the same and are measured in the same run, interleaved: a bare X client's
# window (xmessage), and the plainest Qt Widgets program (bench/startup_floor: a maximised
# main window shown at once). The program shows its splash for 1.1 s before its main window
# (those waits are part of what it must do), so its own cost is its time minus 1.1 s, which
# is set beside the bare Qt window's.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
prog=$(realpath "${1:-$here/build/kalvento}")
runs=${2:-9}
disp=${3:-:28}
export DISPLAY=$disp

started=()
cleanup() { for p in "${started[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap cleanup EXIT
if ! xdpyinfo >/dev/null 2>&1; then
  Xvfb "$disp" -screen 0 1280x1024x24 >/dev/null 2>&1 & started+=($!)
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
  openbox >/dev/null 2>&1 & started+=($!)
  sleep 0.5
fi

data=$here/data
if [[ "${FULL:-0}" == 1 ]]; then
  [[ -f /usr/share/dict/ngerman ]] || { echo "FULL=1 needs /usr/share/dict/ngerman (wngerman)" >&2; exit 1; }
  data=$(mktemp -d)
  cp -r "$here/data/." "$data/"
  cp /usr/share/dict/ngerman "$data/facit/Hauptbausteine.lex"
fi

now_ms() { date +%s%3N; }

# Waits for a visible window whose title matches $2 of the process $1; prints ms since $3.
wait_mapped() {
  local pid=$1 title=$2 t0=$3
  for _ in $(seq 5000); do
    # The splash carries the program's title too: the main window is the one of screen width.
    for w in $(xdotool search --onlyvisible --pid "$pid" --name "$title" 2>/dev/null); do
      local width; width=$(xwininfo -id "$w" 2>/dev/null | awk '/Width:/ {print $2}' || true)
      if [[ -n "$width" ]] && (( width >= ${min_width:-0} )); then
        echo $(( $(now_ms) - t0 )); return 0
      fi
    done
    sleep 0.002
  done
  echo "timeout"; return 1
}

one_program() {
  local home; home=$(mktemp -d)
  mkdir -p "$home/run"; chmod 700 "$home/run"
  local t0; t0=$(now_ms)
  HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_RUNTIME_DIR=$home/run \
    KALVENTO_HOME=$data "$prog" >/dev/null 2>&1 &
  local pid=$!
  min_width=1000 wait_mapped "$pid" '^Kalvento [0-9]' "$t0"
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
  rm -rf "$home"
}

one_baseline() {
  local t0; t0=$(now_ms)
  xmessage -title baseline-window hello >/dev/null 2>&1 &
  local pid=$!
  wait_mapped "$pid" '^baseline-window$' "$t0"
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
}

floor=${FLOOR:-$(dirname "$prog")/bench/startup_floor}
one_floor() {
  local t0; t0=$(now_ms)
  "$floor" >/dev/null 2>&1 &
  local pid=$!
  min_width=1000 wait_mapped "$pid" '^startup-floor$' "$t0"
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
}

prog_t=(); base_t=(); floor_t=()
for i in $(seq "$runs"); do
  prog_t+=("$(one_program)")
  base_t+=("$(one_baseline)")
  [[ -x "$floor" ]] && floor_t+=("$(one_floor)")
done

stats() {  # median min max of the arguments
  printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {m=(NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2; printf "median %d ms, min %d, max %d, n %d", m, a[1], a[NR], NR}'
}
echo "program  (exec -> main window mapped): $(stats "${prog_t[@]}")  [${prog_t[*]}]"
echo "baseline (exec -> xmessage mapped):    $(stats "${base_t[@]}")  [${base_t[*]}]"
if (( ${#floor_t[@]} )); then
  echo "bare Qt (exec -> maximised window mapped): $(stats "${floor_t[@]}")  [${floor_t[*]}]"
  own=(); for t in "${prog_t[@]}"; do own+=($(( t - 1100 ))); done
  printf '%s\n' "${own[@]}" | sort -n > /tmp/kv-own.$$
  printf '%s\n' "${floor_t[@]}" | sort -n > /tmp/kv-floor.$$
  awk 'NR==FNR {a[NR]=$1; n=NR; next} {b[FNR]=$1; m=FNR}
       END {ma=(n%2)?a[(n+1)/2]:(a[n/2]+a[n/2+1])/2; mb=(m%2)?b[(m+1)/2]:(b[m/2]+b[m/2+1])/2;
            printf "program minus the splash waits (1.1 s): median %d ms = %.2fx the bare Qt window\n", ma, ma/mb}' \
      /tmp/kv-own.$$ /tmp/kv-floor.$$
  rm -f /tmp/kv-own.$$ /tmp/kv-floor.$$
else
  echo "(no bare Qt window at $floor: build with -DKALVENTO_BUILD_BENCH=ON, or set FLOOR)"
fi
[[ "$data" != "$here/data" ]] && rm -rf "$data"
exit 0
