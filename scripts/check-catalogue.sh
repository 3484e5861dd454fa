#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# liner-calc's message catalogue: po/liner-calc.pot holds exactly the messages of the sources
# (xgettext over them again), each marked qt-format as the sources' placeholders are Qt's (%1
# to %9); po/ja.po translates every one of them, marks each as the template does, and compiles
# cleanly with the build's checks; and those checks fail a copy of po/ja.po whose translation
# loses a placeholder or names another.
#   scripts/check-catalogue.sh [SOURCE_DIR [MSGFMT_CHECK...]]
# MSGFMT_CHECK...: msgfmt's options as the build gives them (--check when none are given).
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
shift || true
checks=("$@")
[ ${#checks[@]} -gt 0 ] || checks=(--check)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mapfile -t sources < <(ls liner-calc/*.cpp liner-calc/*.h liner-calc/*/*.cpp liner-calc/*/*.h | LC_ALL=C sort)
keywords=()
for keyword in Localized Both Tr Marked FailWith; do
  keywords+=("--keyword=$keyword:1" "--flag=$keyword:1:qt-format")
done
xgettext --from-code=UTF-8 --language=C++ --qt --no-wrap --sort-by-file \
  --package-name=liner-calc "${keywords[@]}" -o "$work/fresh.pot" "${sources[@]}" \
  platform/AtomicFile.cpp
# Each message with its flags: "qt-format<TAB>msgid ...".
entries() {
  msgcat --no-wrap --sort-output "$1" |
    awk '/^#,/ { flags = substr($0, 4) } /^msgid / { print flags "\t" $0; flags = "" }' |
    LC_ALL=C sort
}
if ! diff <(entries po/liner-calc.pot) <(entries "$work/fresh.pot") > "$work/diff"; then
  echo "po/liner-calc.pot is not the sources' (cmake --build build/default --target liner-calc-pot):"
  cat "$work/diff"
  exit 1
fi
# Every message of the sources translated (msgcmp counts an untranslated one as missing), each
# with the template's flags, so that msgfmt checks its placeholders.
msgcmp po/ja.po "$work/fresh.pot"
if ! diff <(entries po/ja.po | grep -v $'^[^\t]*\tmsgid ""$') \
          <(entries "$work/fresh.pot" | grep -v $'^[^\t]*\tmsgid ""$') > "$work/diff"; then
  echo "po/ja.po's flags are not the template's (msgmerge po/ja.po po/liner-calc.pot):"
  cat "$work/diff"
  exit 1
fi
msgfmt "${checks[@]}" -o "$work/ja.mo" po/ja.po

# A placeholder planted wrong in a copy of the translations: left out of the first translation
# of "option --%1 needs a value", then another's %2 written %3. Each fails the build's checks.
plant() {
  local name=$1 script=$2
  sed "$script" po/ja.po > "$work/$name.po"
  if cmp -s po/ja.po "$work/$name.po"; then
    echo "catalogue: the planted fault ($name) changed nothing"
    exit 1
  fi
  if msgfmt "${checks[@]}" -o "$work/$name.mo" "$work/$name.po" 2> "$work/$name.err"; then
    echo "catalogue: msgfmt ${checks[*]} took a translation with a placeholder $name"
    exit 1
  fi
  # msgfmt names the placeholder it finds at fault by its number: "… for argument 1 …".
  grep -qE "for argument [0-9]+" "$work/$name.err" || {
    echo "catalogue: msgfmt failed the planted fault ($name) for another reason:"
    cat "$work/$name.err"
    exit 1
  }
}
plant lost '/^msgid "option --%1 needs a value"$/{n;s/--%1 //}'
plant renamed '0,/^msgstr ".*%2/{/^msgstr ".*%2/s/%2/%3/}'
echo "catalogue: $(entries "$work/fresh.pot" | grep -c $'\tmsgid "[^"]') messages, all translated, placeholders checked"
