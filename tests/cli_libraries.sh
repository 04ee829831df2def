#!/usr/bin/env bash
# hashlab-cli links no Qt, and loads Qt's painting only when it draws: ldd
# names none of QtCore, QtGui, QtSvg, fontconfig, FreeType or ICU; the
# commands that draw nothing load none of them as they run (the dynamic
# loader's own report, LD_DEBUG=files); --png loads the painting plug-in.
#   cli_libraries.sh HASHLAB_CLI
set -uo pipefail
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
painting='libQt6|libicu|libfontconfig|libfreetype'

if ! ldd "$cli" >"$work/ldd.txt"; then
  fail "ldd $cli"
elif grep -E "$painting" "$work/ldd.txt" >&2; then
  fail "hashlab-cli is linked to the libraries above"
fi

# The libraries the loader opened while the command ran.
loaded() {
  LD_DEBUG=files LD_DEBUG_OUTPUT=$work/ld "$cli" "$@" >/dev/null 2>&1
  local status=$?
  cat "$work"/ld.* 2>/dev/null | grep -oE 'file=[^ ]+' | sort -u
  rm -f "$work"/ld.*
  return $status
}

"$cli" new "$work/t.dat" || fail "new"
for args in "new $work/u.dat" "add $work/t.dat ключ запись" "find $work/t.dat ключ" \
            "edit $work/t.dat 0 иное" "delete $work/t.dat ключ" "fill $work/t.dat --count 5 --seed 1" \
            "dump --json $work/t.dat" "stats $work/t.dat" "hash ключ" "keys --count 5" \
            "quality --seed 1" "quality --keys seq-ru --csv" "experiment --trials 10 --seed 1" --help; do
  read -r -a words <<<"$args"
  if ! list=$(loaded "${words[@]}"); then
    fail "hashlab-cli $args ended with a failure"
  elif grep -E "$painting|hashlab-chart" <<<"$list" >&2; then
    fail "hashlab-cli $args loaded the libraries above"
  fi
done

list=$(loaded quality --seed 1 --png "$work/c.png") || fail "quality --png ended with a failure"
grep -q 'hashlab-chart\.so' <<<"$list" || fail "quality --png did not load the painting plug-in"
grep -q 'libQt6Gui' <<<"$list" || fail "quality --png did not load QtGui"
[[ -s $work/c.png ]] || fail "quality --png wrote no picture"

[[ $failures -eq 0 ]] && echo "hashlab-cli loads Qt's painting only for its pictures"
exit $((failures > 0))
