#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# liner-calc's message catalogue: po/liner-calc.pot holds exactly the messages of the sources
# (xgettext over them again), and po/ja.po translates every one of them and compiles cleanly.
#   scripts/check-catalogue.sh [SOURCE_DIR]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mapfile -t sources < <(ls liner-calc/*.cpp liner-calc/*.h liner-calc/*/*.cpp liner-calc/*/*.h | LC_ALL=C sort)
xgettext --from-code=UTF-8 --language=C++ --no-wrap --sort-by-file \
  --package-name=liner-calc --keyword=Localized:1 --keyword=Both:1 --keyword=Tr:1 \
  --keyword=Marked:1 --keyword=FailWith:1 -o "$work/fresh.pot" "${sources[@]}" \
  platform/AtomicFile.cpp
ids() { msgcat --no-wrap --sort-output "$1" | grep -v '^#' | grep '^msgid' | LC_ALL=C sort; }
if ! diff <(ids po/liner-calc.pot) <(ids "$work/fresh.pot") > "$work/diff"; then
  echo "po/liner-calc.pot is not the sources' (cmake --build build/default --target liner-calc-pot):"
  cat "$work/diff"
  exit 1
fi
# Every message of the sources translated (msgcmp counts an untranslated one as missing).
msgcmp po/ja.po "$work/fresh.pot"
msgfmt --check --check-header -o "$work/ja.mo" po/ja.po
echo "catalogue: $(ids "$work/fresh.pot" | wc -l) messages, all translated"
