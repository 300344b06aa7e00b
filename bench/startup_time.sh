#!/usr/bin/env bash
# Start-up time as the learner sees it, from exec of the program to its windows mapped on an
# X server, several runs with the median and the spread. Each run starts with a fresh home
# (first start: settings written, welcome shown as configured), so no run profits from another.
#
#   bench/startup_time.sh [program] [runs] [display]       (defaults: build/kalvento 9 :28)
#   BENCH=dir    where mapwatch and startup_floor are (default: bench/ next to the program;
#                both are built with -DKALVENTO_BUILD_BENCH=ON)
#   FULL=1 bench/startup_time.sh ...   the full German word list (wngerman) as the dictionary
#
# An Xvfb with openbox is started on the display when none answers there. The maps are taken
# from the X server's events (bench/mapwatch starts the process and reports each map of a
# window that carries its process id), so there is no polling delay and no window of another
# process counts. Measured in the same runs, interleaved, with the same watcher: a bare Qt
# label window (startup_floor --label) for the splash, and the plainest maximised Qt Widgets
# main window (startup_floor) for the main window.
#
# The splash is the first window of the program that takes the input focus: its drop shadow,
# mapped just before it, declines the focus and is not counted. Each figure is the median of
# the ratios of the rounds (each round's program against the bare windows of the same round):
# the splash as a multiple of the bare label window; the main window as "a multiple of the
# bare maximised window plus the waits the program prescribes", those waits being the 20 ms
# before the splash shows (the shadow's, splashwindow.cpp) and the 1,100 ms the splash stays
# (StartSequence::kCloseAt), so the main window's map time = N x bare + 1,120 ms.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
prog=$(realpath "${1:-$here/build/kalvento}")
runs=${2:-9}
disp=${3:-:28}
export DISPLAY=$disp
bench=${BENCH:-$(dirname "$prog")/bench}
watch=$bench/mapwatch
floor=$bench/startup_floor
for tool in "$watch" "$floor"; do
  [[ -x "$tool" ]] || { echo "missing $tool: build with -DKALVENTO_BUILD_BENCH=ON, or set BENCH" >&2; exit 1; }
done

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

# The waits the program prescribes before its main window shows (see above).
waits=$((20 + 1100))

# The ms of the first map line in mapwatch's output $3 of a window at least $1 wide that takes
# the focus ($2 1) or of any window ($2 0).
first_map() { awk -v w="$1" -v f="$2" '$1 == "map" && $3 >= w && (f == 0 || $5 == 1) {printf "%d\n", $2 + 0.5; exit}' <<<"$3"; }

splash_t=(); main_t=(); label_t=(); bare_t=(); splash_r=(); main_r=()
for i in $(seq "$runs"); do
  home=$(mktemp -d); mkdir -p "$home/run"; chmod 700 "$home/run"
  out=$(timeout 60 "$watch" --until-width 1000 --timeout 30000 -- env HOME="$home" \
        XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run" \
        KALVENTO_HOME="$data" "$prog" 2>/dev/null || true)
  rm -rf "$home"
  s=$(first_map 0 1 "$out"); m=$(first_map 1000 0 "$out")
  [[ -n "$s" && -n "$m" ]] || { echo "run $i: the program's windows were not seen: $out" >&2; continue; }
  l=$(first_map 0 0 "$(timeout 60 "$watch" --timeout 30000 -- "$floor" --label 2>/dev/null || true)")
  b=$(first_map 1000 0 "$(timeout 60 "$watch" --until-width 1000 --timeout 30000 -- "$floor" 2>/dev/null || true)")
  [[ -n "$l" && -n "$b" ]] || { echo "run $i: a bare window was not seen" >&2; continue; }
  splash_t+=("$s"); main_t+=("$m"); label_t+=("$l"); bare_t+=("$b")
  splash_r+=("$(awk -v s="$s" -v l="$l" 'BEGIN {printf "%.3f", s / l}')")
  main_r+=("$(awk -v m="$m" -v w="$waits" -v b="$b" 'BEGIN {printf "%.3f", (m - w) / b}')")
done
(( ${#splash_t[@]} )) || { echo "no run completed" >&2; exit 1; }

# Median, smallest and largest of the numbers given, printed with the format $1.
stats() {
  local f=$1; shift
  printf '%s\n' "$@" | sort -g | awk -v f="$f" '{a[NR]=$1} END {m=(NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2;
    printf "median " f ", min " f ", max " f ", n %d", m, a[1], a[NR], NR}'
}
echo "splash      (exec -> splash mapped):           $(stats '%d ms' "${splash_t[@]}")  [${splash_t[*]}]"
echo "bare label  (exec -> label window mapped):     $(stats '%d ms' "${label_t[@]}")  [${label_t[*]}]"
echo "main window (exec -> main window mapped):      $(stats '%d ms' "${main_t[@]}")  [${main_t[*]}]"
echo "bare main   (exec -> maximised window mapped): $(stats '%d ms' "${bare_t[@]}")  [${bare_t[*]}]"
echo "splash / bare label, per round:                $(stats '%.2fx' "${splash_r[@]}")  [${splash_r[*]}]"
echo "(main - ${waits} ms) / bare main, per round:    $(stats '%.2fx' "${main_r[@]}")  [${main_r[*]}]"
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {printf "%.2f", (NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2}'; }
ms=$(median "${splash_r[@]}"); mm=$(median "${main_r[@]}")
echo "the splash maps at ${ms}x a bare label window;"
echo "the main window maps at ${mm}x a bare maximised window plus the ${waits} ms of waits the program prescribes"
[[ "$data" != "$here/data" ]] && rm -rf "$data"
exit 0
