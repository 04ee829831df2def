#!/usr/bin/env bash
# The program's accessibility tree read over AT-SPI (tests/atspi_check.py),
# on a virtual X display and a D-Bus session bus of its own, with the
# accessibility bus that at-spi2-core starts. Skips, saying why, where any
# of these cannot be had.
#
#   ui_atspi.sh PROGRAM
set -uo pipefail
program=$(realpath -e "${1:?usage: ui_atspi.sh PROGRAM}") || exit 1
here=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
skip() { echo "SKIP: $*"; exit 77; }

launcher=""
for l in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [[ -x $l ]] && launcher=$l && break
done
[[ -n $launcher ]] || skip "no at-spi-bus-launcher (package at-spi2-core)"
command -v Xvfb >/dev/null || skip "no Xvfb (package xvfb)"
command -v dbus-daemon >/dev/null || skip "no dbus-daemon (package dbus-daemon)"
# The system's Python, whose modules the Debian packages install.
python=/usr/bin/python3
"$python" -c 'import pyatspi' 2>/dev/null || skip "no pyatspi for $python (package python3-pyatspi)"

work=$(mktemp -d)
pids=()
cleanup() {
  local i
  for (( i = ${#pids[@]} - 1; i >= 0; i-- )); do kill "${pids[i]}" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  [[ -s $work/program.log ]] && { echo "-- the program's output:" >&2; cat "$work/program.log" >&2; }
  exit 1
}

# A display of its own (Xvfb names a free one), as tests/ui_xvfb.sh does.
mkfifo "$work/display"
Xvfb -displayfd 4 -screen 0 1280x1024x24 -nolisten tcp -noreset 4>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 20 number <"$work/display" || skip "Xvfb did not start: $(head -c 300 "$work/xvfb.log")"
export DISPLAY=:$number

home=$work/home
mkdir -p "$home" && mkdir -m 700 "$work/runtime"
export HOME=$home XDG_RUNTIME_DIR=$work/runtime LC_ALL=C.UTF-8
unset LANG LC_MESSAGES

# A session bus of its own, then the accessibility bus on it.
dbus-daemon --session --nofork --print-address=3 --print-pid=4 3>"$work/bus" 4>"$work/bus.pid" \
  >"$work/dbus.log" 2>&1 &
pids+=($!)
for (( i = 0; i < 100; i++ )); do [[ -s $work/bus ]] && break; sleep 0.1; done
[[ -s $work/bus ]] || skip "no D-Bus session bus: $(head -c 300 "$work/dbus.log")"
read -r DBUS_SESSION_BUS_ADDRESS <"$work/bus"
export DBUS_SESSION_BUS_ADDRESS
"$launcher" --launch-immediately >"$work/atspi.log" 2>&1 &
pids+=($!)

# Qt's bridge talks to the accessibility bus whether or not a screen reader
# asked for it.
(cd "$work" && QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec "$program") >"$work/program.log" 2>&1 &
pids+=($!)

timeout 120 "$python" "$here/atspi_check.py" || fail "the accessibility check failed"
