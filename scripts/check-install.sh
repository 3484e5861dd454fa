#!/usr/bin/env bash
# Checks what `cmake --install` puts on a desktop, from a built tree: the desktop entry and the
# AppStream metainfo pass their validators, a staged install holds exactly the expected files,
# and both manual pages render without a warning.
# Usage: scripts/check-install.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: check-install.sh BUILD_DIR}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
id=jp.steelworks.LinerCalculator

desktop-file-validate "$source_dir/data/$id.desktop"
appstreamcli validate --no-net --no-color "$source_dir/data/$id.metainfo.xml" >/dev/null

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
expected="usr/bin/liner-calc
usr/bin/liner-calculator
usr/lib/liner-calc/liner-calc-render.so
usr/lib/liner-calculator/liner-window-output.so
usr/share/applications/$id.desktop
usr/share/doc/liner-calculator/changelog.gz
usr/share/doc/liner-calculator/copyright
usr/share/icons/hicolor/16x16/apps/$id.png
usr/share/icons/hicolor/256x256/apps/$id.png
usr/share/icons/hicolor/32x32/apps/$id.png
usr/share/icons/hicolor/48x48/apps/$id.png
usr/share/icons/hicolor/scalable/apps/$id.svg
usr/share/man/man1/liner-calc.1.gz
usr/share/man/man1/liner-calculator.1.gz
usr/share/metainfo/$id.metainfo.xml"
actual=$(cd "$stage" && find . -type f -printf '%P\n' | LC_ALL=C sort)
if [ "$actual" != "$expected" ]; then
  echo "check-install: the staged install differs from the expected files:" >&2
  diff <(echo "$expected") <(echo "$actual") >&2 || true
  exit 1
fi
for size in 16 32 48 256; do
  geometry=$(file -b "$stage/usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
  case "$geometry" in
    *"PNG image data, $size x $size,"*) ;;
    *) echo "check-install: the ${size} px icon is $geometry" >&2; exit 1 ;;
  esac
done

for page in "$stage"/usr/share/man/man1/*.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  if [ -n "$warnings" ]; then
    echo "check-install: $(basename "$page"): $warnings" >&2
    exit 1
  fi
done
echo "check-install: desktop entry, metainfo, $(echo "$expected" | wc -l) installed files and manual pages are fine"
