#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the libFuzzer targets of the fuzz build (build/fuzz) over their seed corpora in
# fuzz/corpus/NAME, each in turn, mutating into a scratch folder so the committed seeds stay as
# they are.
#   scripts/fuzz.sh runs N      each target for N inputs (make test)
#   scripts/fuzz.sh seconds S   each target for S seconds (make fuzz FUZZ_SECONDS=S)
# A finding stops the script with the target's status; its input is saved in build/fuzz/findings.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:?runs or seconds}
amount=${2:?a number}
case "$mode" in
  runs) limit=(-runs="$amount") ;;
  seconds) limit=(-max_total_time="$amount") ;;
  *) echo "usage: $0 runs N | seconds S" >&2; exit 2 ;;
esac
findings=build/fuzz/findings
mkdir -p "$findings"
for target in text csv cycle design bend_table tolerance_table material_table; do
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  echo "fuzz_$target: ${limit[*]}"
  status=0
  build/fuzz/fuzz/fuzz_"$target" "${limit[@]}" -seed=1 -print_final_stats=1 \
    -artifact_prefix="$findings/$target-" "$scratch" fuzz/corpus/"$target" \
    >"$findings/$target.log" 2>&1 || status=$?
  grep -E '^(stat::number_of_executed_units|Done|==[0-9]+==|SUMMARY|invariant)' \
    "$findings/$target.log" || true
  rm -rf "$scratch"
  trap - EXIT
  [ "$status" -eq 0 ] || { echo "fuzz_$target found a fault (see $findings)" >&2; exit "$status"; }
done
