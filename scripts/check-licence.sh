#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a source file of the project does not carry its licence line at its top; names
# each one. With --fix, adds the line to each file that has none instead.
#   scripts/check-licence.sh [--fix] [DIR]    (DIR: the tree to check, the repository by default)
#
# Source files, by name (a trailing .in, a template, counts as the name it makes):
#   //     C++                                          *.cpp *.h
#   #      CMake, shell, Python, make, desktop entries, CMakeLists.txt *.cmake *.sh *.py Makefile
#          translations, the tools' settings            *.desktop *.po *.pot *.supp .clang-format
#                                                       .clang-tidy .editorconfig .gitignore
#          and any other executable file that starts with "#!" (.ci/run)
#   <!---> XML: metainfo, the MIME type, the icons      *.xml *.svg *.ts *.qrc *.ui
#   .\"    manual pages                                 *.1
# Not source, and not checked: JSON (no comments: CMakePresets.json), documentation (*.md),
# pictures, the fuzzers' seeds, the tests' design files, the package's changelog and copyright
# file, LICENSE itself.
#
# The line is the file's first, or its second after a "#!" line or an XML declaration:
#   // SPDX-License-Identifier: GPL-3.0-or-later
# The AppStream metainfo is metadata under CC0-1.0 (its metadata_license), and says so.
set -euo pipefail
fix=0
if [ "${1:-}" = "--fix" ]; then
  fix=1
  shift
fi
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -d '' files < <(git ls-files -z --cached --others --exclude-standard)
else
  mapfile -d '' files < <(find . \( -name 'build*' -o -name .git \) -prune -o -type f -printf '%P\0')
fi

# comment FILE: sets form to the comment's opening and closing for FILE ("open|close"), or to
# nothing for a file that is no source.
comment() {
  local path=$1 name start
  form=''
  name=${path##*/}
  name=${name%.in}
  case "$name" in
    *.cpp | *.h) form='//|' ;;
    CMakeLists.txt | *.cmake | *.sh | *.py | Makefile | *.desktop | *.po | *.pot | *.supp | \
      .clang-format | .clang-tidy | .editorconfig | .gitignore) form='#|' ;;
    *.xml | *.svg | *.ts | *.qrc | *.ui) form='<!--| -->' ;;
    *.1) form='.\"|' ;;
    *)
      if [ -x "$path" ]; then
        IFS= read -r -n 2 start <"$path" || true
        if [ "$start" = '#!' ]; then form='#|'; fi
      fi
      ;;
  esac
}

# licence FILE: sets licence to FILE's.
licence() {
  case "$1" in
    *.metainfo.xml) licence=CC0-1.0 ;;
    *) licence=GPL-3.0-or-later ;;
  esac
}

missing=0
checked=0
for path in "${files[@]}"; do
  [ -f "$path" ] || continue
  comment "$path"
  [ -n "$form" ] || continue
  licence "$path"
  checked=$((checked + 1))
  line="${form%%|*} SPDX-License-Identifier: $licence${form#*|}"
  first='' second=''
  { IFS= read -r first && IFS= read -r second; } <"$path" || true
  at=1 found=$first
  case "$first" in '#!'* | '<?xml'*) at=2 found=$second ;; esac
  if [ "$found" = "$line" ]; then continue; fi
  if [ "$fix" -eq 1 ]; then
    if [ "$at" -eq 1 ]; then
      { printf '%s\n' "$line"; cat "$path"; } >"$path.licence.$$"
    else
      { printf '%s\n%s\n' "$first" "$line"; tail -n +2 "$path"; } >"$path.licence.$$"
    fi
    chmod --reference="$path" "$path.licence.$$"
    mv "$path.licence.$$" "$path"
    echo "licence line added: $path"
  else
    echo "no licence line at line $at: $path (wants: $line)" >&2
    missing=$((missing + 1))
  fi
done
if [ "$missing" -gt 0 ]; then
  echo "run: scripts/check-licence.sh --fix" >&2
  exit 1
fi
echo "licence: $checked source files carry their SPDX line"
