#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks what `cmake --install` puts on a desktop, from a built tree: the desktop entry and the
# AppStream metainfo pass their validators, a staged install holds exactly the expected files,
# both manual pages render without a warning, and the design file's type is one the desktop
# takes: its shared-mime-info file is well-formed (and valid against the freedesktop.org schema
# where one is on the machine), update-mime-database builds a database of it in a scratch
# folder without a word of complaint, and in that database a saved design is
# application/x-varkel-liner by its name and by its contents alike, opened by the window's
# desktop entry.
# Usage: scripts/check-install.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: check-install.sh BUILD_DIR}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
id=jp.steelworks.LinerCalculator
mime_type=application/x-varkel-liner
mime_icon=application-x-varkel-liner

desktop-file-validate "$source_dir/data/$id.desktop"
appstreamcli validate --no-net --no-color "$source_dir/data/$id.metainfo.xml" >/dev/null

# The modules lie in the multiarch private folders, lib/TRIPLET/liner-calc and
# lib/TRIPLET/liner-calculator.
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
expected="usr/bin/liner-calc
usr/bin/liner-calculator
usr/lib/$multiarch/liner-calc/liner-calc-render.so
usr/lib/$multiarch/liner-calculator/liner-window-output.so
usr/share/applications/$id.desktop
usr/share/bash-completion/completions/liner-calc
usr/share/doc/liner-calculator/changelog.gz
usr/share/doc/liner-calculator/copyright
usr/share/icons/hicolor/16x16/apps/$id.png
usr/share/icons/hicolor/16x16/mimetypes/$mime_icon.png
usr/share/icons/hicolor/256x256/apps/$id.png
usr/share/icons/hicolor/256x256/mimetypes/$mime_icon.png
usr/share/icons/hicolor/32x32/apps/$id.png
usr/share/icons/hicolor/32x32/mimetypes/$mime_icon.png
usr/share/icons/hicolor/48x48/apps/$id.png
usr/share/icons/hicolor/48x48/mimetypes/$mime_icon.png
usr/share/icons/hicolor/scalable/apps/$id.svg
usr/share/icons/hicolor/scalable/mimetypes/$mime_icon.svg
usr/share/liner-calculator/chains.csv
usr/share/liner-calculator/materials.csv
usr/share/liner-calculator/tolerances.csv
usr/share/locale/ja/LC_MESSAGES/liner-calc.mo
usr/share/man/man1/liner-calc.1.gz
usr/share/man/man1/liner-calculator.1.gz
usr/share/metainfo/$id.metainfo.xml
usr/share/mime/packages/$id.xml"
actual=$(cd "$stage" && find . -type f -printf '%P\n' | LC_ALL=C sort)
if [ "$actual" != "$expected" ]; then
  echo "check-install: the staged install differs from the expected files:" >&2
  diff <(echo "$expected") <(echo "$actual") >&2 || true
  exit 1
fi
for size in 16 32 48 256; do
  for icon in apps/$id mimetypes/$mime_icon; do
    geometry=$(file -b "$stage/usr/share/icons/hicolor/${size}x${size}/$icon.png")
    case "$geometry" in
      *"PNG image data, $size x $size,"*) ;;
      *) echo "check-install: the ${size} px icon $icon is $geometry" >&2; exit 1 ;;
    esac
  done
done

# The design file's type. A schema of shared-mime-info's format, where the machine has one.
mime_file="$stage/usr/share/mime/packages/$id.xml"
xmllint --noout "$mime_file"
for schema in /usr/share/mime/shared-mime-info.xsd /usr/share/xml/shared-mime-info/*.xsd \
              /usr/share/shared-mime-info/*.xsd; do
  if [ -f "$schema" ]; then xmllint --noout --schema "$schema" "$mime_file"; fi
done
# A database of the package file alone, built without a warning.
mimedb="$stage/mimedb"
mkdir -p "$mimedb/mime/packages"
cp "$mime_file" "$mimedb/mime/packages/"
# It says what is wrong (and still exits 0): any word from it is a fault.
complaints=$(XDG_DATA_HOME="$mimedb" XDG_DATA_DIRS="$mimedb" update-mime-database "$mimedb/mime" 2>&1)
if [ -n "$complaints" ]; then
  echo "check-install: update-mime-database: $complaints" >&2
  exit 1
fi
grep -qx "50:$mime_type:\*.liner" "$mimedb/mime/globs2" ||
  { echo "check-install: no glob *.liner for $mime_type" >&2; exit 1; }
grep -q '<comment xml:lang="ja">Varkel 歯先ライナーの設計</comment>' "$mimedb/mime/$mime_type.xml" ||
  { echo "check-install: the type has no Japanese comment" >&2; exit 1; }
# A design as the programs write it, by its name and, named otherwise, by its contents; and the
# application that opens it, from the staged desktop entry.
"$build/liner-calc/liner-calc" --eccentricity 5 --radius 30 --angle 60 --straight 50 \
  --save-design "$stage/design.liner" >/dev/null
cp "$stage/design.liner" "$stage/design-without-extension"
cp -r "$stage/usr/share/applications" "$mimedb/applications"
update-desktop-database "$mimedb/applications"
for design in design.liner design-without-extension; do
  found=$(XDG_DATA_HOME="$mimedb" XDG_DATA_DIRS="$mimedb" mimetype --brief "$stage/$design")
  if [ "$found" != "$mime_type" ]; then
    echo "check-install: $design is $found, not $mime_type" >&2
    exit 1
  fi
done
opener=$(grep "^$mime_type=" "$mimedb/applications/mimeinfo.cache" || true)
if [ "$opener" != "$mime_type=$id.desktop;" ]; then
  echo "check-install: the desktop's opener of $mime_type: ${opener:-none}" >&2
  exit 1
fi

# The installed liner-calc finds its installed module: a PNG from the staged program.
"$stage/usr/bin/liner-calc" --eccentricity 5 --radius 30 --angle 60 --straight 50 \
  --png "$stage/profile.png" >/dev/null
case "$(file -b "$stage/profile.png")" in
  "PNG image data, 321 x 241,"*) ;;
  *) echo "check-install: the installed liner-calc wrote no PNG of the plot area" >&2; exit 1 ;;
esac

# The manual pages render without a troff warning in a UTF-8 locale, where the Japanese texts
# show, and under LANG=C, where they are left out; their source is ASCII.
for page in "$stage"/usr/share/man/man1/*.1.gz; do
  for locale in C.UTF-8 C; do
    warnings=$(env -u LC_ALL -u LANGUAGE LANG=$locale MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    if [ -n "$warnings" ]; then
      echo "check-install: $(basename "$page") under LANG=$locale: $warnings" >&2
      exit 1
    fi
  done
  if zcat "$page" | LC_ALL=C grep -q '[^ -~]'; then
    echo "check-install: $(basename "$page") holds bytes that are not printable ASCII" >&2
    exit 1
  fi
done
# Both pages fit a terminal of 80 columns, in either locale (a Japanese character takes two).
for page in "$stage"/usr/share/man/man1/*.1.gz; do
  for locale in C.UTF-8 C; do
    widest=$(env -u LC_ALL -u LANGUAGE LANG=$locale MANWIDTH=80 man -l "$page" 2>/dev/null |
      LC_ALL=C.UTF-8 wc -L)
    if [ "$widest" -gt 80 ]; then
      echo "check-install: $(basename "$page") under LANG=$locale is $widest columns wide:" >&2
      env -u LC_ALL -u LANGUAGE LANG=$locale MANWIDTH=80 man -l "$page" 2>/dev/null |
        while IFS= read -r line; do
          if [ "$(printf '%s' "$line" | LC_ALL=C.UTF-8 wc -L)" -gt 80 ]; then echo "  $line" >&2; fi
        done
      exit 1
    fi
  done
done
# Under LANG=C the captions give way to their English names: no empty list of ", , ,".
if env -u LC_ALL LANG=C MANWIDTH=80 man -l "$stage/usr/share/man/man1/liner-calc.1.gz" 2>/dev/null |
  grep -qE ', ,|\(\)'; then
  echo "check-install: liner-calc(1) under LANG=C has empty captions" >&2
  exit 1
fi
# Every option of liner-calc --help has its entry in the manual page, and the page no option
# the program does not know.
help_options=$("$build/liner-calc/liner-calc" --help | grep -oE -- '--[a-z][a-z-]*' |
  LC_ALL=C sort -u)
page_options=$(zcat "$stage/usr/share/man/man1/liner-calc.1.gz" | grep -oE -- '\\-\\-[a-z][a-z\\-]*' |
  sed 's/\\//g' | LC_ALL=C sort -u)
if [ "$help_options" != "$page_options" ]; then
  echo "check-install: the options of liner-calc --help (<) and of its manual page (>) differ:" >&2
  diff <(echo "$help_options") <(echo "$page_options") >&2 || true
  exit 1
fi
# The window's page lists every key of its command table (written from it at build time).
window_page=$(env -u LC_ALL LANG=C.UTF-8 MANWIDTH=200 man -l "$stage/usr/share/man/man1/liner-calculator.1.gz" 2>/dev/null)
for key in $(sed -nE 's/^ *\{Command::[A-Za-z]+, "[^"]*", "([^"]+)".*/\1/p' "$source_dir/app/Commands.h"); do
  if ! grep -qE "^ +${key//+/\\+}( |\$)" <<<"$window_page"; then
    echo "check-install: liner-calculator(1) does not list the key $key" >&2
    exit 1
  fi
done
echo "check-install: desktop entry, metainfo, $(echo "$expected" | wc -l) installed files, manual pages and the design file's type are fine"
