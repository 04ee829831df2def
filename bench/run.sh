#!/usr/bin/env bash
# Runs the benchmark suites and prints each figure beside its floor (see
# bench/floors.txt) as a ratio: the median of several repetitions, run in a
# random interleaved order, so that a noisy machine moves both sides of a
# ratio alike rather than whichever ran while it was busy.
# Usage: bench/run.sh [REPETITIONS] [BUILD_DIR] [-- extra benchmark flags]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
reps=${1:-12}
build=${2:-build/release}
shift $(( $# < 2 ? $# : 2 ))
[[ ${1:-} == -- ]] && shift

./scripts/install-deps.sh
cmake --preset release -B "$build" >/dev/null
cmake --build "$build" --target bench_core bench_quality bench_text bench_lab bench_keysets >/dev/null

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen
for b in bench_core bench_quality bench_text bench_lab bench_keysets; do
  if ! "$build/bin/$b" --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true \
    --benchmark_enable_random_interleaving=true --benchmark_min_time=0.1 \
    --benchmark_out="$out/$b.json" --benchmark_out_format=json "$@" >"$out/$b.log" 2>&1; then
    cat "$out/$b.log" >&2
    exit 1
  fi
  # The order they are listed in, since an interleaved run reports at random.
  "$build/bin/$b" --benchmark_list_tests "$@" >>"$out/order.txt" 2>/dev/null
done

# A benchmark timed by the wall clock ("/real_time": it waits on the disk) is
# read by its wall time; every other one by its CPU time, which time taken by
# other programs on a shared machine does not swell.
python3 - "$out" bench/floors.txt <<'PY'
import json, re, sys, glob
out, floors_file = sys.argv[1], sys.argv[2]
times = {}
for path in sorted(glob.glob(out + "/*.json")):
    for b in json.load(open(path))["benchmarks"]:
        if b.get("aggregate_name") == "median":
            scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b["time_unit"]]
            wall = b["run_name"].endswith("/real_time")
            times[b["run_name"]] = b["real_time" if wall else "cpu_time"] * scale
pairs = []
for line in open(floors_file):
    line = line.split("#", 1)[0].split()
    if len(line) == 2:
        pairs.append((re.compile(line[0]), line[1]))
def show(ns):
    for unit, f in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if ns >= f: return f"{ns / f:8.2f} {unit}"
    return f"{ns:8.1f} ns"
order = {n: i for i, n in enumerate(open(out + "/order.txt").read().split())}
rows = []
for name, ns in sorted(times.items(), key=lambda t: order.get(t[0], len(order))):
    floor = next((m.expand(f) for r, f in pairs for m in [r.match(name)] if m), None)
    if floor is None:
        rows.append((name, show(ns), "", "", ""))
    elif floor not in times:
        rows.append((name, show(ns), floor, "missing", ""))
    else:
        rows.append((name, show(ns), floor, show(times[floor]), f"{ns / times[floor]:6.2f}x"))
w = max(len(r[0]) for r in rows + [("benchmark",)])
v = max(len(r[2]) for r in rows + [(0, 0, "floor")])
print(f"{'benchmark':<{w}} {'median':>11}   {'floor':<{v}} {'median':>11} {'ratio':>7}")
for r in rows:
    print(f"{r[0]:<{w}} {r[1]:>11}   {r[2]:<{v}} {r[3]:>11} {r[4]:>7}".rstrip())
PY
