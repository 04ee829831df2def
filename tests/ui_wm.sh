#!/usr/bin/env bash
# The real program under a real window manager (openbox on a virtual X
# display), as a person uses it: the find dialog and the calculator are
# transient for the main window and stay above it when the grid is clicked,
# Esc hides the find dialog, and a shortcut brings it back.
set -euo pipefail
program=${1:?usage: ui_wm.sh PROGRAM}
command -v openbox >/dev/null || { echo "FAIL: openbox is not installed" >&2; exit 1; }

exec xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  set -uo pipefail
  fail() { echo "FAIL: $*" >&2; kill "$pid" "$wm" 2>/dev/null; exit 1; }
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  # Until openbox says it can activate windows: xdotool --sync waits for
  # an activation without end, so starting before that would hang the test.
  for i in $(seq 300); do
    xprop -root _NET_SUPPORTED 2>/dev/null | grep -q "_NET_ACTIVE_WINDOW" && break
    (( i == 300 )) && { echo "FAIL: openbox did not start within 30 s" >&2; kill "$wm"; exit 1; }
    sleep 0.1
  done
  # Settings of its own, so that nothing the user chose changes the run.
  config=$(mktemp -d)
  LC_ALL=C.UTF-8 XDG_CONFIG_HOME="$config" "$1" &
  pid=$!

  visible() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1; }
  # The windows from bottom to top, as the window manager stacks them.
  stacking() { xprop -root _NET_CLIENT_LIST_STACKING | sed "s/.*# //; s/,//g"; }
  above() {  # is window $1 stacked above window $2?
    local order=($(stacking)) i a=-1 b=-1
    for i in "${!order[@]}"; do
      (( order[i] == $1 )) && a=$i
      (( order[i] == $2 )) && b=$i
    done
    (( a > b && b >= 0 ))
  }
  transient_for() { xprop -id "$1" WM_TRANSIENT_FOR | sed -n "s/.*# //p"; }
  # Clicks the middle of the lower part of a window, where no dialog lies.
  click_low() {
    local x y w h
    read -r x y w h < <(xwininfo -id "$1" | awk "/Absolute upper-left X/{x=\$4}/Absolute upper-left Y/{y=\$4}/Width/{w=\$2}/Height/{h=\$2}END{print x, y, w, h}")
    xdotool mousemove $((x + w / 4)) $((y + h - 60)) click 1
  }

  main=$(xdotool search --sync --onlyvisible --name "^Задание 1\$" | head -n 1)
  [[ -n $main ]] || fail "no main window"
  xdotool windowactivate --sync "$main"

  for shortcut in ctrl+f ctrl+h; do
    case $shortcut in ctrl+f) name="Поиск по ключу" ;; ctrl+h) name="Калькулятор хеша" ;; esac
    xdotool windowactivate --sync "$main"
    xdotool key --clearmodifiers "$shortcut"
    dialog=$(xdotool search --sync --onlyvisible --name "^$name\$" | head -n 1)
    [[ -n $dialog ]] || fail "$shortcut shows no \"$name\""
    [[ $(( $(transient_for "$dialog") )) -eq $main ]] || fail "\"$name\" is not transient for the main window"
    click_low "$main"
    sleep 0.5
    above "$dialog" "$main" || fail "\"$name\" went behind the main window after a click on it"
  done

  find=$(visible "Поиск по ключу")
  xdotool windowactivate --sync "$find"
  xdotool key --clearmodifiers Escape
  for _ in $(seq 50); do [[ -z $(visible "Поиск по ключу") ]] && break; sleep 0.1; done
  [[ -z $(visible "Поиск по ключу") ]] || fail "Esc did not hide the find dialog"
  xdotool windowactivate --sync "$main"
  xdotool key --clearmodifiers ctrl+f
  xdotool search --sync --onlyvisible --name "^Поиск по ключу\$" >/dev/null || fail "ctrl+f does not bring it back"

  xdotool windowactivate --sync "$main"
  xdotool key --clearmodifiers ctrl+q
  wait "$pid"
  status=$?
  kill "$wm" 2>/dev/null
  rm -rf "$config"
  [[ $status -eq 0 ]] || { echo "FAIL: the program ended with status $status" >&2; exit 1; }
  echo "dialogs stay above the main window, Esc hides them; the program ended with status 0"
' ui_wm "$program"
