#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs clang-tidy (.clang-tidy: a short chosen set, every finding an error) over the project's
# own sources, with the compile commands of the default build. Fails on any finding.
#
# The folders are not listed here: every top-level folder of the tree that holds .cpp files
# compiled in this build is checked, sources and headers alike, so a new folder is checked from
# its first file. A folder with .cpp files that this build does not compile (fuzz/ outside the
# fuzz build) is named, not checked.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${1:-build/default}
db="$build/compile_commands.json"
[ -f "$db" ] || { echo "no $db: build first" >&2; exit 2; }

# The top-level folders of the tree's .cpp files, and those of the compiled files; the build
# folders themselves hold generated sources (moc), not ours.
mapfile -t tree_folders < <(git ls-files --cached --others --exclude-standard -- '*.cpp' |
  sed -n 's#^\([^/]*\)/.*#\1#p' | LC_ALL=C sort -u)
mapfile -t built_folders < <(sed -n 's#^ *"file": *"\(.*\)",\{0,1\} *$#\1#p' "$db" |
  sed -n "s#^$root/\\([^/]*\\)/.*#\\1#p" | LC_ALL=C sort -u)
folders=()
skipped=()
for folder in "${tree_folders[@]}"; do
  if printf '%s\n' "${built_folders[@]}" | grep -qxF "$folder"; then
    folders+=("$folder")
  else
    skipped+=("$folder/")
  fi
done
[ ${#folders[@]} -gt 0 ] || { echo "no source folder of the tree is in $db" >&2; exit 2; }
alternatives=$(IFS='|'; echo "${folders[*]}")
# The same folders for the sources run and for the headers they include (the header filter of
# .clang-tidy is for editors; this one is the check's).
sources="^$root/($alternatives)/.*\\.cpp\$"
headers="^$root/($alternatives)/"

jobs=$(nproc)
if ! run-clang-tidy-14 -p "$build" -j "$jobs" -quiet -header-filter="$headers" "$sources" \
    >"$build/clang-tidy.log" 2>&1; then
  grep -E '(warning|error):' "$build/clang-tidy.log" | sed 's/\x1b\[[0-9;]*m//g' | sort -u >&2
  echo "clang-tidy found the above (full log: $build/clang-tidy.log)" >&2
  exit 1
fi
note=""
[ ${#skipped[@]} -eq 0 ] || note=" (not compiled in $build: ${skipped[*]})"
echo "clang-tidy: clean in ${folders[*]/%//}$note"
