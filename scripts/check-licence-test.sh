#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The licence check (scripts/check-licence.sh) on a copy of the tree, where it passes, and on
# copies with a file planted or changed, where it fails and names the file; --fix then adds the
# line where it belongs (after a "#!" line or an XML declaration, which stay first) and the
# check passes. Run by ctest as licence_check.
set -uo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
check=$source_dir/scripts/check-licence.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
tree=$scratch/tree
failures=0

# A copy of the sources outside any git work tree, as a source tarball would unpack.
fresh() {
  rm -rf "$tree"
  mkdir -p "$tree"
  (cd "$source_dir" && tar --exclude='./build*' --exclude=./.git -cf - .) | tar -xf - -C "$tree"
}

# expect NAME STATUS [TEXT] [--fix]: the check on the copy ends with STATUS and, with TEXT,
# prints that very line.
expect() {
  local name=$1 want=$2 text=${3:-} status=0 out
  out=$("$check" ${4:-} "$tree" 2>&1) || status=$?
  if [ "$status" -ne "$want" ]; then
    echo "FAIL $name: status $status, not $want; it printed:"$'\n'"$out"
    failures=$((failures + 1))
  elif [ -n "$text" ] && ! grep -qxF -- "$text" <<<"$out"; then
    echo "FAIL $name: no line"$'\n'"  $text"$'\n'"in:"$'\n'"$out"
    failures=$((failures + 1))
  fi
}

# first_lines NAME FILE EXPECTED: FILE's first lines are EXPECTED.
first_lines() {
  local got
  got=$(head -n "$(wc -l <<<"$3")" "$tree/$2")
  if [ "$got" != "$3" ]; then
    echo "FAIL $1: $2 begins"$'\n'"$got"$'\n'"not"$'\n'"$3"
    failures=$((failures + 1))
  fi
}

gpl='SPDX-License-Identifier: GPL-3.0-or-later'

fresh
expect "the tree" 0

# Each kind of source, planted without the line: named, with the line it wants and where.
fresh
printf 'int f();\n' >"$tree/calc/Planted.h"
expect "a C++ header" 1 "no licence line at line 1: calc/Planted.h (wants: // $gpl)"
fresh
printf '#!/bin/sh\necho hi\n' >"$tree/scripts/planted"
chmod +x "$tree/scripts/planted"
expect "an executable script without an extension" 1 \
  "no licence line at line 2: scripts/planted (wants: # $gpl)"
fresh
printf '<?xml version="1.0"?>\n<svg/>\n' >"$tree/data/icons/planted.svg"
expect "an SVG icon" 1 "no licence line at line 2: data/icons/planted.svg (wants: <!-- $gpl -->)"
fresh
printf '.TH X 1\n' >"$tree/data/man/planted.1.in"
expect "a manual page's template" 1 \
  "no licence line at line 1: data/man/planted.1.in (wants: .\\\" $gpl)"
fresh
sed -i 1d "$tree/CMakeLists.txt"
expect "the top CMakeLists.txt" 1 "no licence line at line 1: CMakeLists.txt (wants: # $gpl)"
# The line further down is not at the top.
fresh
{ printf 'int g();\n'; printf '// %s\n' "$gpl"; } >"$tree/calc/Late.cpp"
expect "a line below the top" 1 "no licence line at line 1: calc/Late.cpp (wants: // $gpl)"
# The metainfo is CC0-1.0 metadata: the program's licence on it is wrong.
fresh
sed -i "2s/.*/<!-- $gpl -->/" "$tree/data/jp.steelworks.LinerCalculator.metainfo.xml"
expect "the metainfo under the program's licence" 1 \
  "no licence line at line 2: data/jp.steelworks.LinerCalculator.metainfo.xml (wants: <!-- SPDX-License-Identifier: CC0-1.0 -->)"

# What is not source is not asked for it.
fresh
printf 'no comment here\n' >"$tree/docs/planted.md"
printf '{"a": 1}\n' >"$tree/planted.json"
mkdir -p "$tree/fuzz/corpus/fuzz_text"
printf '#!not a script' >"$tree/fuzz/corpus/fuzz_text/planted"
expect "documentation, JSON and seeds" 0

# --fix: the line goes first, or after the "#!" line and the XML declaration; the executable
# stays executable; the fixed tree passes and a second --fix changes nothing.
fresh
printf 'int f();\n' >"$tree/calc/Planted.h"
printf '#!/bin/sh\necho hi\n' >"$tree/scripts/planted"
chmod +x "$tree/scripts/planted"
printf '<?xml version="1.0"?>\n<svg/>\n' >"$tree/data/icons/planted.svg"
printf '[Desktop Entry]\nType=Application\n' >"$tree/data/planted.desktop"
expect "--fix" 0 "licence line added: scripts/planted" --fix
first_lines "--fix on C++" calc/Planted.h "// $gpl"$'\n''int f();'
first_lines "--fix on a script" scripts/planted '#!/bin/sh'$'\n'"# $gpl"$'\n''echo hi'
first_lines "--fix on XML" data/icons/planted.svg '<?xml version="1.0"?>'$'\n'"<!-- $gpl -->"$'\n''<svg/>'
first_lines "--fix on a desktop entry" data/planted.desktop "# $gpl"$'\n''[Desktop Entry]'
if [ ! -x "$tree/scripts/planted" ]; then
  echo "FAIL --fix: the script is no longer executable"
  failures=$((failures + 1))
fi
expect "after --fix" 0
before=$(cd "$tree" && find . -type f -exec md5sum {} + | sort)
expect "a second --fix" 0 "" --fix
after=$(cd "$tree" && find . -type f -exec md5sum {} + | sort)
if [ "$before" != "$after" ]; then
  echo "FAIL a second --fix changed files"
  failures=$((failures + 1))
fi

if [ "$failures" -gt 0 ]; then
  echo "licence check test: $failures failed"
  exit 1
fi
echo "licence check test: all cases pass"
