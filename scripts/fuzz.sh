#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for SECONDS (60 by
# default). New inputs go to a scratch corpus in the build folder; the seed
# corpus in tests/fuzz/corpus is only read.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
seconds=${1:-60}
build=build/fuzz
targets=(fuzz_tablefile fuzz_cp1251 fuzz_keysfile)

./scripts/install-deps.sh
./scripts/install-deps.sh scripts/fuzz-packages.txt
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g -O1"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHASHLAB_WERROR=ON \
  -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DHASHLAB_FUZZ=ON -DHASHLAB_BUILD_GUI=OFF -DHASHLAB_BUILD_TESTS=OFF -DHASHLAB_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target "${targets[@]}"

# The loader target saves every table it loads; on tmpfs its fsync is cheap.
if [[ -z ${TMPDIR:-} && -d /dev/shm && -w /dev/shm ]]; then export TMPDIR=/dev/shm; fi
export TMPDIR=${TMPDIR:-/tmp}
export ASAN_OPTIONS=detect_leaks=0  # Qt's ICU keeps caches for the process's life
status=0
for t in "${targets[@]}"; do
  scratch="$build/corpus/$t"
  mkdir -p "$scratch"
  echo "== $t for ${seconds}s" >&2
  if ! "$build/bin/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$build/$t-" "$scratch" "tests/fuzz/corpus/${t#fuzz_}" \
      2> "$build/$t.log"; then
    tail -40 "$build/$t.log" >&2
    status=1
  else
    grep -E 'stat::number_of_executed_units|Done' "$build/$t.log" | tail -2 >&2 || true
  fi
done
exit $status
