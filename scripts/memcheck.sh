#!/usr/bin/env bash
# The memory check of the desktop program: builds the window driver in a
# build of its own, without sanitizers (valgrind and ASan do not mix), and
# runs it offscreen under valgrind's memcheck. Any invalid read or write, use
# of an uninitialised value, bad free or definite leak fails it; what Qt and
# the libraries under it keep until exit is suppressed in tests/memcheck/qt.supp.
# Ends with status 0 only when the driver passed and valgrind found nothing.
#
#   scripts/memcheck.sh            build and check
#   MEMCHECK_BUILD=DIR             the build folder (build/memcheck)
#   MEMCHECK_REUSE=1               DIR is an existing build without sanitizers:
#                                  build the driver there as it is configured
#   MEMCHECK_ORIGINS=1             also track where uninitialised values come from (slower)
#   MEMCHECK_GEN_SUPPRESSIONS=1    print a suppression for each error, to study it
#   MEMCHECK_TIMEOUT=SECONDS       how long the driver may run under valgrind (1800)
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

build=${MEMCHECK_BUILD:-build/memcheck}
supp=tests/memcheck/qt.supp
start=$SECONDS

if ! command -v valgrind >/dev/null; then
  echo "memcheck: valgrind is not installed" >&2
  exit 2
fi

mkdir -p "$build"
configure=(cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHASHLAB_WERROR=ON -DHASHLAB_BUILD_BENCH=OFF)
[[ ${MEMCHECK_REUSE:-0} == 1 ]] && configure=(true)
if ! "${configure[@]}" >"$build/configure.log" 2>&1 ||
   ! cmake --build "$build" --target memcheck_driver -j2 >"$build/build.log" 2>&1; then
  cat "$build/configure.log" "$build/build.log" >&2 2>/dev/null
  echo "memcheck: FAILED, the driver did not build" >&2
  exit 1
fi
built=$((SECONDS - start))

log=$build/memcheck.log
options=(
  --tool=memcheck
  --error-exitcode=1
  --leak-check=full
  --errors-for-leak-kinds=definite
  --show-leak-kinds=definite
  --suppressions="$supp"
  --num-callers=40
  # Threads take turns: otherwise a busy worker (an experiment's) can hold
  # valgrind's one lock until it is done, and the window never gets to stop it.
  --fair-sched=yes
  --log-file="$log"
)
[[ ${MEMCHECK_ORIGINS:-0} == 1 ]] && options+=(--track-origins=yes)
[[ ${MEMCHECK_GEN_SUPPRESSIONS:-0} == 1 ]] && options+=(--gen-suppressions=all)

run_start=$SECONDS
# Qt's regular expressions run as code that PCRE2 compiles at run time, which
# reads whole words past the end of a string on purpose and has no symbols
# for a suppression to name; the interpreter gives the same matches.
# A bound, so that a driver that hangs ends the check instead of waiting
# forever; the run takes a few minutes on a busy machine.
limit=${MEMCHECK_TIMEOUT:-1800}
QT_QPA_PLATFORM=offscreen QT_ENABLE_REGEXP_JIT=0 timeout "$limit" \
  valgrind "${options[@]}" "$build/bin/memcheck_driver"
status=$?
ran=$((SECONDS - run_start))
if [[ $status -eq 124 ]]; then
  tail -n 40 "$log" >&2
  echo "memcheck: FAILED, the driver under valgrind did not end within $limit s (log $log)" >&2
  exit 1
fi

errors=$(sed -n 's/.*ERROR SUMMARY: \([0-9]*\) errors.*/\1/p' "$log" | tail -n 1)
lost=$(sed -n 's/.*definitely lost: \([0-9,]*\) bytes.*/\1/p' "$log" | tail -n 1)
suppressed=$(sed -n 's/.*suppressed: \([0-9,]*\) bytes in \([0-9,]*\) blocks.*/\1 bytes/p' "$log" | tail -n 1)
if [[ $status -ne 0 || ${errors:-x} != 0 ]]; then
  grep -v '^==[0-9]*== *$' "$log" | tail -n 200 >&2
  echo "memcheck: FAILED, ${errors:-?} errors, ${lost:-0} bytes definitely lost, driver status $status" \
       "(${ran}s under valgrind, ${built}s to build; log $log)" >&2
  exit 1
fi
echo "memcheck: passed, 0 errors, ${lost:-0} bytes definitely lost, ${suppressed:-0 bytes} suppressed as Qt's own" \
     "(${ran}s under valgrind, ${built}s to build)"
