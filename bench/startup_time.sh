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
# main window (startup_floor) for the main window. The program shows its splash for 1.1 s
# before its main window (waits that are part of what it must do): the main window's own
# cost is the time it maps after the splash's map and those waits.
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

# The ms of the first map line (of any width, or at least $1 wide) in mapwatch's output $2.
first_map() { awk -v w="$1" '$1 == "map" && $3 >= w {printf "%d\n", $2 + 0.5; exit}' <<<"$2"; }

splash_t=(); main_t=(); label_t=(); bare_t=()
for i in $(seq "$runs"); do
  home=$(mktemp -d); mkdir -p "$home/run"; chmod 700 "$home/run"
  out=$(timeout 60 "$watch" --until-width 1000 --timeout 30000 -- env HOME="$home" \
        XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run" \
        KALVENTO_HOME="$data" "$prog" 2>/dev/null || true)
  rm -rf "$home"
  s=$(first_map 0 "$out"); m=$(first_map 1000 "$out")
  [[ -n "$s" && -n "$m" ]] || { echo "run $i: the program's windows were not seen: $out" >&2; continue; }
  l=$(first_map 0 "$(timeout 60 "$watch" --timeout 30000 -- "$floor" --label 2>/dev/null || true)")
  b=$(first_map 1000 "$(timeout 60 "$watch" --until-width 1000 --timeout 30000 -- "$floor" 2>/dev/null || true)")
  [[ -n "$l" && -n "$b" ]] || { echo "run $i: a bare window was not seen" >&2; continue; }
  splash_t+=("$s"); main_t+=("$m"); label_t+=("$l"); bare_t+=("$b")
done
(( ${#splash_t[@]} )) || { echo "no run completed" >&2; exit 1; }

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print (NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2}'; }
stats() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {m=(NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2; printf "median %d ms, min %d, max %d, n %d", m, a[1], a[NR], NR}'; }
after=(); for k in "${!main_t[@]}"; do after+=($(( main_t[k] - splash_t[k] - 1100 ))); done
echo "splash      (exec -> splash mapped):          $(stats "${splash_t[@]}")  [${splash_t[*]}]"
echo "bare label  (exec -> label window mapped):    $(stats "${label_t[@]}")  [${label_t[*]}]"
echo "main window (exec -> main window mapped):     $(stats "${main_t[@]}")  [${main_t[*]}]"
echo "  after the splash's map and its 1.1 s waits: $(stats "${after[@]}")  [${after[*]}]"
echo "bare main   (exec -> maximised window mapped): $(stats "${bare_t[@]}")  [${bare_t[*]}]"
ms=$(median "${splash_t[@]}"); ml=$(median "${label_t[@]}"); ma=$(median "${after[@]}"); mb=$(median "${bare_t[@]}")
awk -v s="$ms" -v l="$ml" -v a="$ma" -v b="$mb" 'BEGIN {
  printf "splash: %.2fx the bare label window; main window after the waits: %.2fx the bare maximised window\n", s / l, a / b }'
[[ "$data" != "$here/data" ]] && rm -rf "$data"
exit 0
