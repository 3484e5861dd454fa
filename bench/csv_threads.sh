#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# liner-calc --csv on 1, 2, 4 and 8 threads over a table of 10^6 designs (hyperfine, each rate
# to be compared with the one-thread rate), then its peak resident memory over 10^7 designs with
# 1 and 8 threads (/usr/bin/time). The machine's load is printed before each: other work on a
# shared machine moves the figures, so measure when it is low.
#   bench/csv_threads.sh build/default/liner-calc/liner-calc
set -euo pipefail
program=$(realpath "${1:?usage: $0 LINER_CALC}")
here=$(dirname "$0")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
python3 "$here/csv_table.py" 1000000 >"$dir/1e6.csv"
uptime
runs=()
for jobs in 1 2 4 8; do runs+=("$program --csv --jobs $jobs $dir/1e6.csv"); done
hyperfine -N --warmup 1 --runs 5 --output=null "${runs[@]}"
python3 "$here/csv_table.py" 10000000 >"$dir/1e7.csv"
uptime
for jobs in 1 8; do
  /usr/bin/time -f "10^7 rows, --jobs $jobs: %e s, peak RSS %M KiB" \
    "$program" --csv --jobs "$jobs" "$dir/1e7.csv" >/dev/null
done
