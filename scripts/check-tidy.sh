#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy: a short chosen set, every finding an error) over the project's
# own sources, with the compile commands of the default build. Fails on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
[ -f "$build/compile_commands.json" ] || { echo "no $build/compile_commands.json: build first" >&2; exit 2; }
jobs=$(nproc)
if ! run-clang-tidy-14 -p "$build" -j "$jobs" -quiet \
    "$(pwd)/(app|calc|cycle|drawing|platform|tools|bench|tests|fuzz)/.*\.cpp$" >"$build/clang-tidy.log" 2>&1; then
  grep -E '(warning|error):' "$build/clang-tidy.log" | sed 's/\x1b\[[0-9;]*m//g' | sort -u >&2
  echo "clang-tidy found the above (full log: $build/clang-tidy.log)" >&2
  exit 1
fi
echo "clang-tidy: clean"
