#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole suite twice: in a
# release build and in an address and undefined-behaviour sanitizer build.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

./scripts/install-deps.sh || exit 1

status=0
for preset in release asan; do
  echo "== $preset build" >&2
  if ! cmake --preset "$preset" >/dev/null || ! cmake --build --preset "$preset"; then
    echo "== $preset build failed" >&2
    exit 1
  fi
done
# A short fuzzing round when clang is there (it is on the usual machine).
if command -v clang++-14 >/dev/null; then
  echo "== fuzzing" >&2
  ./scripts/fuzz.sh 10 || status=1
fi
# The program under valgrind, on the release build made above.
if command -v valgrind >/dev/null; then
  echo "== memcheck" >&2
  MEMCHECK_BUILD=build/release MEMCHECK_REUSE=1 ./scripts/memcheck.sh || status=1
fi
for preset in release asan; do
  echo "== $preset tests" >&2
  # A bound for the tests that set none of their own.
  ctest --preset "$preset" -j2 --timeout 300 || status=1
done
exit $status
