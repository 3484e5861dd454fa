#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The layer check (scripts/check-layers.sh) on the tree, where it passes, and on scratch copies
# of it with one fault planted in each, where it fails and names the file, the line, the include
# and the rule. The last cases change the copy's docs/ARCHITECTURE.md, to show that its table is
# the rule. Run by ctest as layer_check.
set -uo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
check=$source_dir/scripts/check-layers.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
tree=$scratch/tree
failures=0

# A copy of the sources and of the document, outside any git work tree.
fresh() {
  rm -rf "$tree"
  mkdir -p "$tree"
  (cd "$source_dir" && find . \( -name 'build*' -o -name '.?*' \) -prune -o -type f \
    \( -name '*.cpp' -o -name '*.h' -o -path ./docs/ARCHITECTURE.md \) -print0 |
    tar --null -cf - -T -) | tar -xf - -C "$tree"
}

# plant FILE LINE: appends LINE to FILE in the copy and prints its line number.
plant() {
  mkdir -p "$(dirname "$tree/$1")"
  printf '%s\n' "$2" >>"$tree/$1"
  wc -l <"$tree/$1"
}

# expect NAME STATUS [TEXT]: the check on the copy ends with STATUS and, with TEXT, prints that
# very line.
expect() {
  local name=$1 want=$2 text=${3:-} status=0 out
  out=$("$check" "$tree" 2>&1) || status=$?
  if [ "$status" -ne "$want" ]; then
    echo "FAIL $name: status $status, not $want; it printed:"$'\n'"$out"
    failures=$((failures + 1))
  elif [ -n "$text" ] && ! grep -qxF -- "$text" <<<"$out"; then
    echo "FAIL $name: no line"$'\n'"  $text"$'\n'"in:"$'\n'"$out"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

# refused NAME FILE INCLUDE RULE: on a fresh copy with the line INCLUDE planted in FILE, the
# check fails and prints "FILE:LINE: INCLUDE: RULE".
refused() {
  local n
  fresh
  n=$(plant "$2" "$3")
  expect "$1" 1 "$2:$n: $3: $4"
}

# The tree itself.
status=0
out=$("$check" 2>&1) || status=$?
if [ "$status" -eq 0 ]; then echo "ok   Tree: $out"; else
  echo "FAIL Tree: status $status:"$'\n'"$out"
  failures=$((failures + 1))
fi

fresh
expect CopyAsItIs 0

refused UpwardInclude calc/Dimensions.cpp '#include "app/Form1.h"' \
  'calc/ may not include app/ (calc/ may include platform/)'

refused UpwardRelativeInclude drawing/View.h '#include "../cycle/Cycle.h"' \
  'drawing/ may not include cycle/ (drawing/ may include platform/)'

refused ProgramIncludesItsRenderModule \
  liner-calc/main.cpp '#include "liner-calc/render/Image.h"' \
  'liner-calc/ may not include liner-calc/render/ (liner-calc/ may include liner-calc/table/ liner-calc/output/ liner-calc/compute/ liner-calc/messages/ sweep/ design-file/ report/ warnings/ cad/dxf/ cad/ shop/ cycle/ drawing/ calc/ platform/)'

refused ComputeIncludesTheTables \
  liner-calc/compute/Compute.cpp '#include "liner-calc/table/Csv.h"' \
  'liner-calc/compute/ may not include liner-calc/table/ (liner-calc/compute/ may include liner-calc/messages/ design-file/ shop/ cycle/ drawing/ calc/ platform/)'

refused QtInAPureLayer cycle/Cycle.cpp '#include <QPainter>' \
  'cycle/ may include no Qt header (this one is QtGui)'

refused QtInTheProgram liner-calc/compute/Compute.h '#include <QtCore/QString>' \
  'liner-calc/compute/ may include no Qt header (this one is QtCore)'

refused WidgetsInTheGuiPart platform/qt/PainterSurface.cpp '#include <QWidget>' \
  'platform/qt/ may include Qt headers of QtCore QtGui only, not of QtWidgets'

refused LibraryOutsideItsLayer report/Report.cpp '#include <dl_dxf.h>' \
  'report/ may not include the library header dl_*.h (only the layers that name it in the table)'

fresh
plant newlayer/Thing.cpp '#include "platform/Text.h"' >/dev/null
expect FolderWithoutALayer 1 \
  "newlayer/Thing.cpp: no layer of docs/ARCHITECTURE.md holds this file (give its folder a row in the table of layers)"

fresh
plant calc/Dimensions.cpp '#include "app/Form1.h"' >/dev/null
sed -i 's#^| `calc/` \(| [^|]* |\) `platform/` |#| `calc/` \1 `app/` `platform/` |#' "$tree/docs/ARCHITECTURE.md"
expect TheTableIsTheRule 0

fresh
sed -i 's#^| `calc/` \(| [^|]* |\) `platform/` |#| `calc/` \1 `nowhere/` |#' "$tree/docs/ARCHITECTURE.md"
expect IncludeOfNoLayer 2

fresh
rm "$tree"/report/*
row=$(grep -n '^| `report/`' "$tree/docs/ARCHITECTURE.md" | cut -d: -f1)
expect LayerWithoutFiles 1 \
  "docs/ARCHITECTURE.md:$row: the layer report/ holds no file: the table is out of date"

if [ "$failures" -ne 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "every case as expected"
