#!/usr/bin/env bash
# Start-up against its floor: launches a bare Qt window and hashlab
# alternately under Xvfb, each timed from launch until its main window is
# mapped, and prints the ratio of the medians of wall time and peak memory.
# Usage: bench/startup.sh [RUNS] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
runs=${1:-20}
build=${2:-build/release}

./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build "$build" --target hashlab bare_window >/dev/null

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

# One launch: prints "<milliseconds to mapped> <peak RSS in KiB>".
measure() {
  local exe=$1 title=$2 log=$work/time.log
  local t0 t1
  t0=$(date +%s%N)
  /usr/bin/time -f '%M' -o "$log" "$exe" >/dev/null 2>&1 &
  local timer=$!
  xdotool search --sync --onlyvisible --name "^${title}\$" >/dev/null
  t1=$(date +%s%N)
  # Peak memory counts the start-up only: the window is up, so end it.
  pkill -TERM -P "$timer" || true
  wait "$timer" 2>/dev/null || true
  echo "$(( (t1 - t0) / 1000000 )) $(tail -n 1 "$log")"
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

: > "$work/bare"; : > "$work/hashlab"
for i in $(seq "$runs"); do
  measure "$build/bin/bare_window" "bare window" >> "$work/bare"
  measure "$build/bin/hashlab" "Задание 1" >> "$work/hashlab"
done

bare_ms=$(cut -d' ' -f1 "$work/bare" | median)
bare_kb=$(cut -d' ' -f2 "$work/bare" | median)
app_ms=$(cut -d' ' -f1 "$work/hashlab" | median)
app_kb=$(cut -d' ' -f2 "$work/hashlab" | median)
awk -v runs="$runs" -v bm="$bare_ms" -v bk="$bare_kb" -v am="$app_ms" -v ak="$app_kb" 'BEGIN {
  printf "start-up, median of %d runs each\n", runs
  printf "  %-12s %10s %12s\n", "", "wall ms", "peak KiB"
  printf "  %-12s %10.1f %12d\n", "bare window", bm, bk
  printf "  %-12s %10.1f %12d\n", "hashlab", am, ak
  printf "  %-12s %10.2fx %11.2fx\n", "ratio", am / bm, ak / bk
}'
