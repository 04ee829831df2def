#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR and checks what a desktop, a
# manual reader and a packager get: the file tree, the desktop entry, the
# AppStream metadata, the manual pages, the icons, the installed hashlab-cli
# and its painting plug-in, and the Debian package made by CPack with its
# files and dependencies.
#
#   install_check.sh --build DIR --version X.Y.Z --plugin LIBDIR/hashlab/hashlab-chart.so --gui 0|1
set -uo pipefail

build="" version="" plugin="" gui=""
while [[ $# -gt 0 ]]; do
  case $1 in
    --build) build=$2; shift 2 ;;
    --version) version=$2; shift 2 ;;
    --plugin) plugin=$2; shift 2 ;;
    --gui) gui=$2; shift 2 ;;
    *) echo "usage: $0 --build DIR --version X.Y.Z --plugin PATH --gui 0|1" >&2; exit 2 ;;
  esac
done
[[ -n $build && -n $version && -n $plugin && -n $gui ]] || { echo "missing arguments" >&2; exit 2; }
plugin=usr/$plugin

export LC_ALL=C.UTF-8
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

scratch=$build/packaging-check
root=$scratch/root
rm -rf "$scratch"
mkdir -p "$scratch"

# ---- install -----------------------------------------------------------
if ! DESTDIR=$root cmake --install "$build" --prefix /usr >"$scratch/install.log" 2>&1; then
  cat "$scratch/install.log" >&2
  fail "cmake --install"
  exit 1
fi
pass "cmake --install into $root"

desktop=$(cd "$root" && ls usr/share/applications/*.desktop 2>/dev/null)
id=""
if [[ $gui == 1 ]]; then
  if [[ $(wc -w <<<"$desktop") -ne 1 ]]; then
    fail "expected one desktop entry, found: ${desktop:-none}"
  else
    id=$(basename "$desktop" .desktop)
  fi
fi

expected=(usr/bin/hashlab-cli "$plugin" usr/share/man/man1/hashlab-cli.1.gz usr/share/doc/hashlab/copyright)
sizes=(16 22 24 32 48 64 128 256)
if [[ $gui == 1 && -n $id ]]; then
  expected+=(usr/bin/hashlab usr/share/man/man1/hashlab.1.gz
    "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml"
    "usr/share/icons/hicolor/scalable/apps/$id.svg")
  for s in "${sizes[@]}"; do expected+=("usr/share/icons/hicolor/${s}x${s}/apps/$id.png"); done
fi
printf '%s\n' "${expected[@]}" | sort >"$scratch/expected.txt"

# Exactly these files: a missing one breaks the desktop, a stray one (a
# header, a static library, a test) has no place in the package.
(cd "$root" && find . ! -type d | sed 's|^\./||' | sort) >"$scratch/installed.txt"
if diff -u "$scratch/expected.txt" "$scratch/installed.txt" >"$scratch/tree.diff"; then
  pass "installed tree is the expected ${#expected[@]} files"
else
  cat "$scratch/tree.diff" >&2
  fail "installed tree differs from the expected one (- missing, + stray)"
fi

# ---- binaries ----------------------------------------------------------
for bin in "$root"/usr/bin/* "$root/$plugin"; do
  if ldd "$bin" | grep -q 'not found'; then
    ldd "$bin" | grep 'not found' >&2
    fail "$(basename "$bin") has unresolved libraries"
  fi
done
cli=$root/usr/bin/hashlab-cli
if "$cli" --help >"$scratch/help.txt" 2>&1 && [[ -s $scratch/help.txt ]]; then
  pass "installed hashlab-cli --help"
else
  cat "$scratch/help.txt" >&2
  fail "installed hashlab-cli --help"
fi
# Qt's painting is the plug-in's alone; the installed tool finds it from its
# own folder and draws what the built one draws.
if ldd "$cli" | grep -E 'libQt6|libicu|libfontconfig|libfreetype' >&2; then
  fail "installed hashlab-cli is linked to the libraries above"
else
  pass "installed hashlab-cli links no Qt, ICU, fontconfig or FreeType"
fi
if "$cli" quality --seed 1 --png "$scratch/installed.png" --svg "$scratch/installed.svg" >/dev/null 2>"$scratch/png.log" &&
   "$build/bin/hashlab-cli" quality --seed 1 --png "$scratch/built.png" --svg "$scratch/built.svg" >/dev/null 2>>"$scratch/png.log" &&
   cmp -s "$scratch/installed.png" "$scratch/built.png" && cmp -s "$scratch/installed.svg" "$scratch/built.svg"; then
  pass "installed hashlab-cli draws its PNG and SVG through the installed plug-in"
else
  cat "$scratch/png.log" >&2
  fail "installed hashlab-cli --png/--svg"
fi
if [[ $gui == 1 && -x $root/usr/bin/hashlab ]]; then
  # Still running after two seconds: it started and entered its event loop.
  QT_QPA_PLATFORM=offscreen timeout 2 "$root/usr/bin/hashlab" >"$scratch/gui.log" 2>&1
  rc=$?
  if [[ $rc -eq 124 ]]; then
    pass "installed hashlab starts"
  else
    cat "$scratch/gui.log" >&2
    fail "installed hashlab ended with status $rc within two seconds"
  fi
fi

# ---- manual pages --------------------------------------------------------
for page in "$root"/usr/share/man/man1/*.1.gz; do
  name=$(basename "$page" .1.gz)
  if man --warnings -E UTF-8 -l "$page" >"$scratch/$name.txt" 2>"$scratch/$name.warnings" &&
     [[ ! -s $scratch/$name.warnings && -s $scratch/$name.txt ]]; then
    pass "man --warnings $name"
  else
    cat "$scratch/$name.warnings" >&2
    fail "manual page $name has warnings or does not render"
  fi
done

# Every subcommand and option that hashlab-cli's own help names must be in
# its manual page.
page_src=$scratch/hashlab-cli.1.src
gzip -dc "$root/usr/share/man/man1/hashlab-cli.1.gz" | sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' >"$page_src"
subcommands=$(awk '/^(Subcommands|SUBCOMMANDS):/ {on = 1; next} on && /^[[:space:]]*$/ {on = 0}
                   on && /^[[:space:]]+[[:alnum:]]/ {print $1}' "$scratch/help.txt")
helps=("$scratch/help.txt")
for sub in $subcommands; do
  if ! grep -qE "^\.BI? \"?$sub( |\"|$)" "$page_src"; then
    fail "subcommand $sub is not described in the manual page"
  fi
  "$cli" "$sub" --help >"$scratch/help-$sub.txt" 2>&1 || fail "hashlab-cli $sub --help"
  helps+=("$scratch/help-$sub.txt")
done
options=$(cat "${helps[@]}" | grep -oE -- '(^|[^[:alnum:]-])-(-[[:alnum:]][[:alnum:]-]*|[[:alpha:]])\b' |
          sed 's/^[^-]*//' | sort -u)
for opt in $options; do
  grep -qE -- "(^|[^[:alnum:]-])$opt([^[:alnum:]-]|$)" "$page_src" ||
    fail "option $opt of hashlab-cli is not in the manual page"
done
pass "manual page names the $(wc -w <<<"$subcommands") subcommands and $(wc -w <<<"$options") options of --help"

# ---- desktop entry, metadata, icons ----------------------------------------
if [[ $gui == 1 && -n $id ]]; then
  entry=$root/usr/share/applications/$id.desktop
  out=$(desktop-file-validate "$entry" 2>&1)
  if [[ $? -eq 0 && -z $out ]]; then pass "desktop-file-validate"; else echo "$out" >&2; fail "desktop-file-validate"; fi
  for want in '^Exec=hashlab$' "^Icon=$id\$" '^Categories=(.*;)?Education;' '^Categories=(.*;)?Qt;' \
              '^Name=' '^Name\[ru\]=' '^Comment=' '^Comment\[ru\]='; do
    grep -qE "$want" "$entry" || fail "desktop entry lacks $want"
  done

  meta=$root/usr/share/metainfo/$id.metainfo.xml
  if appstreamcli validate --no-net --strict "$meta" >"$scratch/appstream.log" 2>&1; then
    pass "appstreamcli validate"
  else
    cat "$scratch/appstream.log" >&2
    fail "appstreamcli validate"
  fi
  # The tree check also follows the launchable to the desktop entry.
  if appstreamcli validate-tree --no-net --strict "$root/usr" >"$scratch/appstream-tree.log" 2>&1; then
    pass "appstreamcli validate-tree"
  else
    cat "$scratch/appstream-tree.log" >&2
    fail "appstreamcli validate-tree"
  fi
  grep -q "<id>$id</id>" "$meta" || fail "metadata id is not $id"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$meta" ||
    fail "metadata does not launch $id.desktop"
  # Software centres show the newest release as the installed version.
  newest=$(grep -oE '<release [^>]*version="[^"]+"' "$meta" | head -1 | sed -E 's/.*version="([^"]+)"/\1/')
  [[ $newest == "$version" ]] || fail "newest release in the metadata is ${newest:-none}, the project is $version"

  bad_icons=0
  for s in "${sizes[@]}"; do
    png=$root/usr/share/icons/hicolor/${s}x${s}/apps/$id.png
    [[ -f $png ]] || continue
    # The PNG signature, then the width and height of its header chunk.
    read -r -a b < <(od -An -tu1 -w24 -N24 "$png")
    w=$(( (b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19] ))
    h=$(( (b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23] ))
    if [[ ${b[1]} -ne 80 || ${b[2]} -ne 78 || ${b[3]} -ne 71 || $w -ne $s || $h -ne $s ]]; then
      fail "icon $png is not a ${s}x${s} PNG (${w}x${h})"
      bad_icons=1
    fi
  done
  [[ $bad_icons == 0 ]] && pass "icons are PNGs of ${sizes[*]} pixels"
fi

# ---- Debian package --------------------------------------------------------
arch=$(dpkg --print-architecture)
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/deb" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log" >&2
  fail "cpack -G DEB"
  exit 1
fi
deb=$scratch/deb/hashlab_${version}_${arch}.deb
if [[ ! -f $deb ]]; then
  ls "$scratch/deb" >&2
  fail "no package named $(basename "$deb")"
  exit 1
fi
pass "cpack made $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == hashlab ]] || fail "Package is $(field Package)"
[[ $(field Version) == "$version" ]] || fail "Version is $(field Version)"
[[ $(field Architecture) == "$arch" ]] || fail "Architecture is $(field Architecture)"
[[ $(field Section) == education ]] || fail "Section is $(field Section)"
[[ $(field Maintainer) =~ ^[^\<]+\<[^@]+@[^\>]+\>$ ]] || fail "Maintainer '$(field Maintainer)' is not 'name <address>'"
[[ -n $(field Description) ]] || fail "no Description"
[[ $(field Suggests) == "hunspell-ru, wamerican" ]] || fail "Suggests is '$(field Suggests)'"

depends=$(field Depends)
echo "Depends: $depends"
mapfile -t depnames < <(tr ',' '\n' <<<"$depends" | sed -E 's/^ *//; s/[ (].*//' | grep -v '^$')
# Qt's painting comes with hashlab-cli's plug-in, the widgets with the program.
wanted=(libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6svg6)
[[ $gui == 1 ]] && wanted+=(libqt6widgets6)
for w in "${wanted[@]}"; do
  printf '%s\n' "${depnames[@]}" | grep -qx -- "$w" || fail "Depends lacks $w"
done
if [[ $gui == 1 ]]; then
  [[ $(field Recommends) == qt6-wayland ]] || fail "Recommends is '$(field Recommends)', not qt6-wayland"
fi
# Read from the binaries, so versioned; a bare list would mean shlibdeps did not run.
grep -qE 'libc6 \(>= [0-9]' <<<"$depends" || fail "libc6 has no version from shlibdeps"

# The package holds exactly the installed tree, owned by root, with the
# usual modes.
dpkg-deb -c "$deb" >"$scratch/deb-contents.txt"
awk '$1 !~ /^d/ {sub(/^\.\//, "", $6); print $6}' "$scratch/deb-contents.txt" | sort >"$scratch/deb-files.txt"
if diff -u "$scratch/expected.txt" "$scratch/deb-files.txt" >"$scratch/deb.diff"; then
  pass "package holds the expected ${#expected[@]} files"
else
  cat "$scratch/deb.diff" >&2
  fail "package files differ from the expected ones (- missing, + stray)"
fi
awk '$2 != "root/root" {print "not owned by root: " $0}
     $1 ~ /^d/ && $1 != "drwxr-xr-x" {print "directory mode: " $0}
     $1 ~ /^-/ && $6 ~ /\/usr\/bin\// && $1 != "-rwxr-xr-x" {print "program mode: " $0}
     $1 ~ /^-/ && $6 !~ /\/usr\/bin\// && $1 != "-rw-r--r--" {print "file mode: " $0}' \
  "$scratch/deb-contents.txt" >"$scratch/deb-modes.txt"
if [[ -s $scratch/deb-modes.txt ]]; then
  cat "$scratch/deb-modes.txt" >&2
  fail "package ownership or modes"
fi
dpkg-deb -x "$deb" "$scratch/extracted"
for bin in "$scratch"/extracted/usr/bin/* "$scratch/extracted/$plugin"; do
  readelf -S "$bin" | grep -q '\.symtab' && fail "$(basename "$bin") in the package is not stripped"
done
pass "package ownership, modes and stripped binaries"

if [[ $failures -gt 0 ]]; then
  echo "$failures check(s) failed; files in $scratch" >&2
  exit 1
fi
echo "all install and package checks passed"
