#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a C++ file of the project is not formatted as .clang-format says; names each one.
# With --fix, formats them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  clang-format-14 -i "${files[@]}"
  exit 0
fi
if ! clang-format-14 --dry-run --Werror "${files[@]}" 2>/tmp/liner-format.$$; then
  sed -nE 's/^([^:]+):[0-9]+:[0-9]+: (warning|error):.*/not formatted: \1/p' /tmp/liner-format.$$ |
    sort -u >&2
  echo "run: scripts/check-format.sh --fix" >&2
  rm -f /tmp/liner-format.$$
  exit 1
fi
rm -f /tmp/liner-format.$$
echo "format: ${#files[@]} files formatted"
