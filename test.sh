#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole suite: the tests in a
# release build and in an address and undefined-behaviour sanitizer build, a
# short fuzzing round and the program under valgrind. The two builds, and
# then the four checks, run side by side, each into a log of its own that is
# printed whole when it ends.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

./scripts/install-deps.sh || exit 1

logs=build/test-logs
mkdir -p "$logs"
# Both builds at once: each has a few long compilations that would leave
# the other processors idle.
cmake --preset release >/dev/null && cmake --preset asan >/dev/null || exit 1
cmake --build --preset release >"$logs/release-build.log" 2>&1 &
release_build=$!
cmake --build --preset asan >"$logs/asan-build.log" 2>&1 &
asan_build=$!
built=0
for preset in release asan; do
  pid=${preset}_build
  if wait "${!pid}"; then
    echo "== $preset build: done" >&2
  else
    cat "$logs/$preset-build.log"
    echo "== $preset build failed" >&2
    built=1
  fi
done
[[ $built -eq 0 ]] || exit 1

names=()
pids=()
run() {  # NAME COMMAND...: in the background, into $logs/NAME.log
  local name=$1
  shift
  "$@" >"$logs/$name.log" 2>&1 &
  names+=("$name")
  pids+=($!)
}

# The processors are shared: the tests get most of them, and the fuzzers
# and valgrind, one each, run beside them.
jobs=$(($(nproc) > 4 ? $(nproc) / 2 : 2))
for preset in release asan; do
  # A bound for the tests that set none of their own.
  run "$preset-tests" ctest --preset "$preset" -j"$jobs" --timeout 300
done
# A short fuzzing round when clang is there (it is on the usual machine).
if command -v clang++-14 >/dev/null; then
  run fuzzing ./scripts/fuzz.sh 10
fi
# The program under valgrind, on the release build made above.
if command -v valgrind >/dev/null; then
  run memcheck env MEMCHECK_BUILD=build/release MEMCHECK_REUSE=1 ./scripts/memcheck.sh
fi

status=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then result=passed; else result=FAILED; status=1; fi
  echo "== ${names[$i]}" >&2
  cat "$logs/${names[$i]}.log"
  echo "== ${names[$i]}: $result" >&2
done
exit $status
