#!/usr/bin/env bash
# The program and the tool started as processes in a bare environment, as an
# SSH login or a container starts them: with no display hashlab says in one
# line what is missing and that hashlab-cli works without one, with status 1
# (not Qt's abort); a platform named on its command line is left to Qt;
# --version of both works anywhere and output that cannot be written fails.
#
#   app_start.sh PROGRAM CLI VERSION
set -uo pipefail
program=${1:?usage: app_start.sh PROGRAM CLI VERSION}
cli=${2:?usage: app_start.sh PROGRAM CLI VERSION}
version=${3:?usage: app_start.sh PROGRAM CLI VERSION}
export LC_ALL=C.UTF-8
licence="Лицензия: GNU GPL версии 3 или более поздней (GPL-3.0-or-later)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# Nothing but a PATH, and the sanitizers' settings in a sanitized build.
bare=(env -i PATH=/usr/bin:/bin)
for v in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
  [[ -n ${!v:-} ]] && bare+=("$v=${!v}")
done

# expect WHAT STATUS STDOUT STDERR COMMAND...: STDOUT and STDERR are glob
# patterns for the whole output, read without its last newline.
expect() {
  local what=$1 status=$2 out=$3 err=$4
  shift 4
  timeout 20 "$@" >"$work/out" 2>"$work/err"
  local got=$?
  if [[ $got == "$status" && $(<"$work/out") == $out && $(<"$work/err") == $err ]]; then
    echo "ok: $what"
  else
    echo "FAIL: $what: status $got (want $status)" >&2
    echo "-- stdout:" >&2; cat "$work/out" >&2
    echo "-- stderr:" >&2; cat "$work/err" >&2
    failures=$((failures + 1))
  fi
}

one_line='hashlab: *DISPLAY*WAYLAND_DISPLAY*QT_QPA_PLATFORM*hashlab-cli*'
expect "no display: one line and status 1" 1 "" "$one_line" "${bare[@]}" "$program"
expect "an empty DISPLAY is no display" 1 "" "$one_line" "${bare[@]}" DISPLAY= "$program"
lines=$("${bare[@]}" "$program" 2>&1 >/dev/null | wc -l)
[[ $lines == 1 ]] || { echo "FAIL: the message without a display has $lines lines" >&2; failures=$((failures + 1)); }

# Still running after three seconds: Qt took the platform and the program
# entered its event loop.
expect "-platform on the command line is Qt's to use" 124 "" "*" \
  "${bare[@]}" timeout 3 "$program" -platform offscreen
expect "--platform, Qt's spelling with two dashes" 124 "" "*" \
  "${bare[@]}" timeout 3 "$program" --platform offscreen

expect "hashlab --version without a display" 0 "hashlab $version"$'\n'"$licence" "" \
  "${bare[@]}" "$program" --version
expect "hashlab-cli --version" 0 "hashlab-cli $version"$'\n'"$licence" "" "${bare[@]}" "$cli" --version

# Output that cannot be written is no success.
to_full() {
  local what=$1 status=$2 err=$3
  shift 3
  timeout 20 "$@" >/dev/full 2>"$work/err"
  local got=$?
  if [[ $got == "$status" && $(<"$work/err") == $err ]]; then
    echo "ok: $what"
  else
    echo "FAIL: $what: status $got (want $status); stderr:" >&2
    cat "$work/err" >&2
    failures=$((failures + 1))
  fi
}
to_full "hashlab --version to a full disk" 1 "" "${bare[@]}" "$program" --version
to_full "hashlab-cli --version to a full disk" 3 "Не удалось записать в стандартный вывод: *." \
  "${bare[@]}" "$cli" --version
to_full "hashlab-cli keys to a full disk" 3 "Не удалось записать в стандартный вывод: *." \
  "${bare[@]}" "$cli" keys --count 3

[[ $failures == 0 ]] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "all start-up checks passed"
