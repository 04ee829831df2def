#!/usr/bin/env bash
# Start-up against its floor: launches a bare Qt window and hashlab
# alternately under Xvfb, each timed from launch until its main window is
# mapped, and prints the ratio of the medians of wall time and of peak memory
# over the whole start-up. The same bare window showing one line of text runs
# with them, to show what text alone costs; it is a reference, not the floor.
# Usage: bench/startup.sh [RUNS] [BUILD_DIR]   (20 runs unless told)
#
# The moment of mapping is taken from the X server's own MapNotify event, as
# xev reports it on the root window (there is no window manager, so every
# top-level window is a child of the root). xdotool search --sync would do,
# but it looks only every half second, which is coarser than what is measured.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
runs=${1:-20}
build=${2:-build/release}

./scripts/install-deps.sh
cmake --preset release -B "$build" >/dev/null
cmake --build "$build" --target hashlab bare_window >/dev/null

work=$(mktemp -d)
pids=()
# Last started, first ended: xev before the server it listens to.
cleanup() {
  local i
  for (( i = ${#pids[@]} - 1; i >= 0; i-- )); do kill "${pids[i]}" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and names it once it takes connections,
# so that no other test's server is measured by mistake.
mkfifo "$work/display"
Xvfb -displayfd 4 -screen 0 1280x1024x24 -nolisten tcp -noreset 4>"$work/display" >/dev/null 2>&1 &
pids+=($!)
read -r -t 30 number <"$work/display" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$number

# All programs find the same fresh settings and runtime folders.
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config
mkdir -m 700 "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME"

mkfifo "$work/events"
xev -root -event substructure -event property >"$work/events" 2>/dev/null &
pids+=($!)
exec 3<"$work/events"
# xev listens once it reports a change of a root property that we make.
ready=
for _ in $(seq 60); do
  xprop -root -f _HASHLAB_BENCH 8s -set _HASHLAB_BENCH ready
  while IFS= read -r -t 0.5 -u 3 line; do [[ $line == PropertyNotify* ]] && ready=1 && break; done
  [[ -n $ready ]] && break
done
[[ -n $ready ]] || { echo "xev reports no events" >&2; exit 1; }

now_us() { local t=${EPOCHREALTIME/[.,]/}; echo "$t"; }

# Reads root window events until a top-level window titled $1 is mapped, and
# prints the time it was reported, in microseconds.
await_map() {
  local title=$1 line id at
  # A program that never maps its window ends the run after half a minute,
  # however many other events come meanwhile.
  local deadline=$((SECONDS + 30))
  while (( SECONDS < deadline )) && IFS= read -r -t 30 -u 3 line; do
    [[ $line == MapNotify* ]] || continue
    at=$(now_us)
    IFS= read -r -t 30 -u 3 line || break
    id=${line##*window }
    id=${id%%,*}
    # Another window mapped first (none should) is passed over.
    [[ $(xdotool getwindowname "$id" 2>/dev/null) == "$title" ]] && { echo "$at"; return; }
  done
  echo "no window \"$title\" was mapped within 30 s" >&2
  exit 1
}

# Waits until process $1 has used no processor time for a fifth of a second
# (at most three seconds): its start-up, first drawing included, is over.
settle() {
  local pid=$1 stat last= now _
  for _ in $(seq 15); do
    read -r -a stat <"/proc/$pid/stat" || return 0
    now=$(( stat[13] + stat[14] ))
    [[ $now == "$last" ]] && return 0
    last=$now
    sleep 0.2
  done
}

# One launch of "TITLE PROGRAM [ARGS]": prints "<milliseconds to mapped>
# <peak RSS in KiB>". The time runs to the window's mapping; the peak, as
# /usr/bin/time reports it, covers the whole start-up, up to the moment the
# program falls idle, so that it does not hang on how soon this script gets
# round to ending it.
measure() {
  local title=$1 log=$work/time.log t0 t1 timer pid=
  shift
  t0=$(now_us)
  /usr/bin/time -f '%M' -o "$log" "$@" >/dev/null 2>&1 &
  timer=$!
  local deadline=$((SECONDS + 10))
  until pid=$(pgrep -P "$timer"); do
    kill -0 "$timer" 2>/dev/null || { echo "$1 did not start" >&2; exit 1; }
    (( SECONDS < deadline )) || { echo "/usr/bin/time started no $1 within 10 s" >&2; exit 1; }
  done
  t1=$(await_map "$title")
  settle "$pid"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$timer" 2>/dev/null || true
  echo "$(( (t1 - t0) / 1000 )).$(( (t1 - t0) % 1000 / 100 )) $(tail -n 1 "$log")"
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

launch() {
  case $1 in
    bare) measure "bare window" "$build/bin/bare_window" ;;
    text) measure "bare window" "$build/bin/bare_window" --text ;;
    app) measure "Задание 1" "$build/bin/hashlab" ;;
  esac
}

# One launch of each first, unmeasured, so that none meets a cold cache.
for p in bare text app; do launch $p >/dev/null; done

: > "$work/bare"; : > "$work/text"; : > "$work/app"
for _ in $(seq "$runs"); do
  for p in bare text app; do launch $p >> "$work/$p"; done
done

ms() { cut -d' ' -f1 "$work/$1" | median; }
kb() { cut -d' ' -f2 "$work/$1" | median; }
awk -v runs="$runs" -v bm="$(ms bare)" -v bk="$(kb bare)" -v tm="$(ms text)" -v tk="$(kb text)" \
    -v am="$(ms app)" -v ak="$(kb app)" 'BEGIN {
  printf "start-up to the main window mapped, median of %d runs each\n", runs
  printf "  %-24s %9s %7s %11s %7s\n", "", "wall ms", "ratio", "peak KiB", "ratio"
  printf "  %-24s %9.1f %7s %11d %7s\n", "bare window (the floor)", bm, "", bk, ""
  printf "  %-24s %9.1f %6.2fx %11d %6.2fx\n", "bare window, one line", tm, tm / bm, tk, tk / bk
  printf "  %-24s %9.1f %6.2fx %11d %6.2fx\n", "hashlab", am, am / bm, ak, ak / bk
}'
