#!/usr/bin/env bash
# hashlab-cli's commands as whole processes, each against its floor
# (bench/floor_cli.cpp: a few lines of C++ doing the same read, insert and
# durable save, or the same draws, or the same read-convert-hash loop). The
# two run in turn, pair after pair, the order swapped each pair, and each
# figure is the median of the pairs' ratios, so that a machine whose speed
# drifts moves both sides of a pair alike. Processor time (user + system, the
# kernel's own accounting of the finished child) and wall time are both
# given; the wall time of add and fill waits on the disk's flushes. A table
# file is laid anew before every run, outside the time.
# Usage: bench/cli.sh [PAIRS] [BUILD_DIR]   (30 pairs unless told)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
pairs=${1:-30}
build=${2:-build/release}

./scripts/install-deps.sh
cmake --preset release -B "$build" >/dev/null
cmake --build "$build" --target hashlab-cli floor_cli >/dev/null

base=${HASHLAB_BENCH_DIR:-${TMPDIR:-/tmp}}
work=$(mktemp -d "$base/hashlab-bench-cli-XXXXXX")
trap 'rm -rf "$work"' EXIT

python3 - "$build/bin" "$work" "$pairs" <<'PY'
import os, random, shutil, statistics, sys, time

bin_dir, work, pairs = sys.argv[1], sys.argv[2], int(sys.argv[3])
cli, floor = os.path.join(bin_dir, "hashlab-cli"), os.path.join(bin_dir, "floor_cli")
def path(name): return os.path.join(work, name)

# An empty table, and a keys file of 1,460,000 Russian words (3 to 14
# letters, one in ten capitalised; 26 MB of UTF-8), the same every time.
os.spawnv(os.P_WAIT, cli, [cli, "new", path("empty.dat")])
rng = random.Random(1)
lower = [chr(c) for c in range(0x430, 0x450)] + ["ё"]
upper = [chr(c) for c in range(0x410, 0x430)] + ["Ё"]
with open(path("keys.txt"), "w", encoding="utf-8") as f:
    for _ in range(1460000):
        w = "".join(rng.choice(lower) for _ in range(rng.randint(3, 14)))
        if rng.random() < 0.1: w = rng.choice(upper) + w[1:]
        f.write(w + "\n")

def fresh(name):
    return lambda: shutil.copyfile(path("empty.dat"), path(name))

figures = [
    ("add t.dat k v", [cli, "add", path("a.dat"), "k", "v"], fresh("a.dat"),
     [floor, "add", path("b.dat"), "k", "v"], fresh("b.dat")),
    ("fill t.dat --count 57 --seed 1", [cli, "fill", path("a.dat"), "--count", "57", "--seed", "1"], fresh("a.dat"),
     [floor, "fill", path("b.dat"), "57", "1"], fresh("b.dat")),
    ("quality --seed 1", [cli, "quality", "--seed", "1"], None, [floor, "quality", "1"], None),
    ("quality --keys-file keys.txt --count 0", [cli, "quality", "--keys-file", path("keys.txt"), "--count", "0"], None,
     [floor, "keys", path("keys.txt")], None),
]

devnull = os.open(os.devnull, os.O_WRONLY)
def run(argv, setup):
    if setup: setup()
    t0 = time.perf_counter_ns()
    pid = os.posix_spawn(argv[0], argv, os.environ, file_actions=[
        (os.POSIX_SPAWN_DUP2, devnull, 1), (os.POSIX_SPAWN_DUP2, devnull, 2)])
    _, status, usage = os.wait4(pid, 0)
    wall = (time.perf_counter_ns() - t0) / 1e9
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{' '.join(argv)} ended with status {os.waitstatus_to_exitcode(status)}")
    return usage.ru_utime + usage.ru_stime, wall

def ms(s): return f"{s * 1e3:8.2f} ms"
print(f"{'hashlab-cli ...':<40} {'cpu':>11} {'floor':>11} {'ratio':>7}   {'wall':>11} {'floor':>11} {'ratio':>7}")
for name, a, a_setup, b, b_setup in figures:
    for _ in range(2):  # warm the caches, unmeasured
        run(a, a_setup); run(b, b_setup)
    rows = []
    for i in range(pairs):
        if i % 2 == 0: ra = run(a, a_setup); rb = run(b, b_setup)
        else: rb = run(b, b_setup); ra = run(a, a_setup)
        rows.append((ra, rb))
    med = lambda xs: statistics.median(xs)
    cpu_a, cpu_b = med([r[0][0] for r in rows]), med([r[1][0] for r in rows])
    wall_a, wall_b = med([r[0][1] for r in rows]), med([r[1][1] for r in rows])
    # A pair whose floor took no measurable processor time has no ratio.
    cpu_r = med([r[0][0] / r[1][0] for r in rows if r[1][0] > 0])
    wall_r = med([r[0][1] / r[1][1] for r in rows])
    print(f"{name:<40} {ms(cpu_a):>11} {ms(cpu_b):>11} {cpu_r:6.2f}x   {ms(wall_a):>11} {ms(wall_b):>11} {wall_r:6.2f}x")
print(f"medians of {pairs} pairs; processor time is the kernel's, in its accounting's steps")
PY
