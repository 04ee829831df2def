#!/usr/bin/env bash
# Every text for people has its English, and the translation file is up to
# date with the sources: every Russian literal is marked for translation,
# and lupdate, run with the build's own options into a copy of the file,
# finds nothing new and drops nothing.
# Arguments: LUPDATE MAKE-CATALOGUE FILE.ts SOURCES.lst OPTIONS.lst
set -uo pipefail
lupdate=$1 catalogue=$2 ts=$3 sources=$4 options=$5
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp "$ts" "$tmp/hashlab_en.ts"
mapfile -t opts <"$options"
if ! "$lupdate" "${opts[@]}" "@$sources" -ts "$tmp/hashlab_en.ts" >"$tmp/log" 2>&1; then
  cat "$tmp/log"
  echo "lupdate failed" >&2
  exit 1
fi
status=0
here=$(dirname "${BASH_SOURCE[0]}")
mapfile -t files <"$sources"
if ! python3 "$here/untranslated_texts.py" "${files[@]}" >"$tmp/unmarked"; then
  echo "Russian texts no translation sees (wrap each in tr(), QCoreApplication::translate()" >&2
  echo "or, in the Qt-free code, Tr() from text/Lang.h; or mark its line \"same in both languages\"):" >&2
  cat "$tmp/unmarked" >&2
  status=1
fi
if ! "$catalogue" --missing "$tmp/hashlab_en.ts" >"$tmp/missing"; then
  echo "Texts without their English:" >&2
  cat "$tmp/missing" >&2
  status=1
fi
if ! diff -u "$ts" "$tmp/hashlab_en.ts" >"$tmp/diff"; then
  echo "translations/hashlab_en.ts is not up to date with the sources:" >&2
  cat "$tmp/diff" >&2
  status=1
fi
if [[ $status -ne 0 ]]; then
  cat >&2 <<'HOW'
To mend: cmake --build --preset release --target update_translations
(which updates translations/hashlab_en.ts), then give each text above its
English in that file (Qt Linguist, or by hand: write the translation and
drop type="unfinished"), and build again.
HOW
fi
exit $status
