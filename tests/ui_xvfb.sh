#!/usr/bin/env bash
# Starts the program on a virtual X display, finds its main window, opens the
# add dialog and the hash calculator, then closes the main window with
# Ctrl+Q: the program must end, windows and all, with status 0.
set -euo pipefail
program=${1:?usage: ui_xvfb.sh PROGRAM}

exec xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  set -uo pipefail
  "$1" &
  pid=$!
  fail() { echo "FAIL: $*" >&2; kill "$pid" 2>/dev/null; exit 1; }

  main=$(xdotool search --sync --onlyvisible --name "^Задание 1\$" | head -n 1)
  [[ -n $main ]] || fail "no main window"
  name=$(xdotool getwindowname "$main")
  [[ $name == "Задание 1" ]] || fail "main window caption is \"$name\""

  xdotool windowfocus --sync "$main"
  xdotool key --clearmodifiers Insert
  xdotool search --sync --onlyvisible --name "^Добавление новой записи\$" >/dev/null

  xdotool windowfocus --sync "$main"
  xdotool key --clearmodifiers ctrl+h
  xdotool search --sync --onlyvisible --name "^Калькулятор хеша\$" >/dev/null

  xdotool windowfocus --sync "$main"
  xdotool key --clearmodifiers ctrl+q
  wait "$pid"
  status=$?
  [[ $status -eq 0 ]] || { echo "FAIL: the program ended with status $status" >&2; exit 1; }
  echo "the program ended with status 0"
' ui_xvfb "$program"
