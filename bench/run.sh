#!/usr/bin/env bash
# Runs the benchmark suites and prints each figure beside its floor (see
# bench/floors.txt) as a ratio: the median of several repetitions, so that a
# noisy machine moves both sides of a ratio alike.
# Usage: bench/run.sh [REPETITIONS] [BUILD_DIR] [-- extra benchmark flags]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
reps=${1:-5}
build=${2:-build/release}
shift $(( $# < 2 ? $# : 2 ))
[[ ${1:-} == -- ]] && shift

./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build "$build" --target bench_core bench_quality >/dev/null

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen
for b in bench_core bench_quality; do
  "$build/bin/$b" --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true \
    --benchmark_out="$out/$b.json" --benchmark_out_format=json "$@" >/dev/null
done

python3 - "$out" bench/floors.txt <<'PY'
import json, re, sys, glob
out, floors_file = sys.argv[1], sys.argv[2]
times = {}
for path in sorted(glob.glob(out + "/*.json")):
    for b in json.load(open(path))["benchmarks"]:
        if b.get("aggregate_name") == "median":
            scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b["time_unit"]]
            times[b["run_name"]] = b["real_time"] * scale
pairs = []
for line in open(floors_file):
    line = line.split("#", 1)[0].split()
    if len(line) == 2:
        pairs.append((re.compile(line[0]), line[1]))
def show(ns):
    for unit, f in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if ns >= f: return f"{ns / f:8.2f} {unit}"
    return f"{ns:8.1f} ns"
print(f"{'benchmark':<40} {'median':>11}   {'floor':<34} {'median':>11} {'ratio':>7}")
for name, ns in times.items():
    floor = next((m.expand(f) for r, f in pairs for m in [r.match(name)] if m), None)
    if floor is None:
        print(f"{name:<40} {show(ns):>11}")
        continue
    if floor not in times:
        print(f"{name:<40} {show(ns):>11}   {floor:<34} {'missing':>11}")
        continue
    print(f"{name:<40} {show(ns):>11}   {floor:<34} {show(times[floor]):>11} {ns / times[floor]:6.2f}x")
PY
