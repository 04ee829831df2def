#!/usr/bin/env bash
# The real program on a virtual X display of its own, started as a bare login
# would start it: no locale (the C locale), a home of its own, nothing but the
# display. It must show its main window under its caption, open a table from
# a file with a Cyrillic name and save it under another (both names pasted
# into the file dialogs), open the add dialog and the hash calculator, and
# end, windows and all, with status 0 on Ctrl+Q.
# Every wait has its own bound and says what it waited for.
#
#   ui_xvfb.sh PROGRAM [CLI]    CLI makes the table (hashlab-cli beside PROGRAM)
set -uo pipefail
program=$(realpath -e "${1:?usage: ui_xvfb.sh PROGRAM [CLI]}") || exit 1
cli=$(realpath -e "${2:-$(dirname "$program")/hashlab-cli}") || exit 1
# xdotool reads window names and the text it types in the locale's characters.
export LC_ALL=C.UTF-8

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

# Xvfb picks a free display itself and names it once it takes connections,
# so that tests running side by side never share one. Without -noreset it
# resets when its last client leaves, and refuses the next one meanwhile.
mkfifo "$work/display"
Xvfb -displayfd 4 -screen 0 1280x1024x24 -nolisten tcp -noreset 4>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 20 number <"$work/display" ||
  { cat "$work/xvfb.log" >&2; fail "Xvfb did not report its display within 20 s"; }
export DISPLAY=:$number
timeout 10 xprop -root >/dev/null || fail "Xvfb on $DISPLAY does not answer"

home=$work/home
mkdir -p "$home" && mkdir -m 700 "$work/runtime"
vars=(DISPLAY="$DISPLAY" HOME="$home" XDG_RUNTIME_DIR="$work/runtime" PATH=/usr/bin:/bin)
for v in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
  [[ -n ${!v:-} ]] && vars+=("$v=${!v}")
done
(cd "$work" && exec env -i "${vars[@]}" "$program") >"$work/program.log" 2>&1 &
pid=$!
pids+=("$pid")

running() { [[ -e /proc/$pid && $(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null) != Z ]]; }

# Prints the id of the visible window titled exactly $1, waiting at most $2
# seconds. xdotool search matches WM_NAME, the property older window lists
# read, which only a UTF-8 C library writes right.
await_window() {
  local title=$1 limit=$2 id
  local deadline=$((SECONDS + limit))
  while (( SECONDS < deadline )); do
    id=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1)
    [[ -n $id ]] && { echo "$id"; return 0; }
    running || { echo "the program ended while a window \"$title\" was awaited" >&2; return 1; }
    sleep 0.2
  done
  echo "no visible window \"$title\" within $limit s; there are:" >&2
  for id in $(xdotool search --onlyvisible --name '.*' 2>/dev/null); do
    xprop -id "$id" WM_NAME _NET_WM_NAME 2>/dev/null | sed 's/^/  /' >&2
  done
  return 1
}

await_gone() {
  local title=$1 limit=$2
  local deadline=$((SECONDS + limit))
  while xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; do
    (( SECONDS < deadline )) || fail "the window \"$title\" was still there after $limit s"
    sleep 0.2
  done
}

focus() {
  timeout 10 xdotool windowfocus --sync "$1" || fail "window $1 ($2) did not take the focus within 10 s"
}

# Presses $1 in the main window until a window titled $2 shows, at most $3 s.
# Right after a dialog closes, the main window takes a moment to be active
# again in Qt's eyes, and a shortcut pressed before that is lost.
press_for_window() {
  local keys=$1 title=$2 limit=$3
  local deadline=$((SECONDS + limit))
  while (( SECONDS < deadline )); do
    focus "$main" "Задание 1"
    xdotool key --clearmodifiers "$keys"
    await_window "$title" 3 >/dev/null 2>&1 && return 0
  done
  await_window "$title" 1 >/dev/null || fail "pressing $keys for $limit s"
}

# Puts $1 on the clipboard as UTF-8 text, and waits until xclip serves it.
# Pasting, not typing: xdotool types a character the keyboard map lacks by
# remapping a key for it, which races with the program reading the map.
clip() {
  printf '%s' "$1" | xclip -quiet -selection clipboard -target UTF8_STRING >/dev/null 2>&1 &
  pids+=($!)
  local deadline=$((SECONDS + 10))
  until [[ $(timeout 5 xclip -o -selection clipboard -target UTF8_STRING 2>/dev/null) == "$1" ]]; do
    (( SECONDS < deadline )) || fail "xclip did not serve the clipboard within 10 s"
    sleep 0.1
  done
}

# Pastes $2 into the file name field of the open file dialog titled $1 and
# accepts it.
answer_dialog() {
  clip "$2"
  xdotool key --clearmodifiers ctrl+a ctrl+v Return || fail "keys to \"$1\""
  await_gone "$1" 20
}

main=$(await_window "Задание 1" 45) || fail "the main window did not come up"
# The caption as the window manager reads it now, _NET_WM_NAME in UTF-8.
name=$(xdotool getwindowname "$main")
[[ $name == "Задание 1" ]] || fail "main window caption is \"$name\""

source="$work/исходная таблица.dat"
"$cli" new "$source" && "$cli" add "$source" "ключ" "значение" >/dev/null ||
  fail "hashlab-cli could not make $source"
press_for_window ctrl+o "Открытие файла" 20
answer_dialog "Открытие файла" "$source"
press_for_window ctrl+shift+s "Сохранить как" 20
answer_dialog "Сохранить как" "$work/копия"
# The table opened from the first name is what the save wrote under the second.
deadline=$((SECONDS + 20))
until [[ -f $work/копия.dat ]]; do
  (( SECONDS < deadline )) || fail "no $work/копия.dat within 20 s of saving"
  sleep 0.2
done
cmp "$source" "$work/копия.dat" || fail "the table saved as копия.dat differs from the one opened"

press_for_window Insert "Добавление новой записи" 20
press_for_window ctrl+h "Калькулятор хеша" 20

# Ctrl+Q, again should it be lost the same way, until the program ends.
deadline=$((SECONDS + 20))
while running; do
  (( SECONDS < deadline )) || fail "the program was still running 20 s after Ctrl+Q"
  timeout 10 xdotool windowfocus --sync "$main" 2>/dev/null && xdotool key --clearmodifiers ctrl+q 2>/dev/null
  for _ in {1..15}; do running && sleep 0.2; done
done
wait "$pid"
status=$?
[[ $status -eq 0 ]] || fail "the program ended with status $status"
echo "the program opened and saved Cyrillic file names in the C locale and ended with status 0"
