#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Key press to changed pixel in the real window, beside its floor: a bare Qt window repainting
# a plot-sized rectangle per key (and one repainting the whole window), each under Xvfb with
# openbox, measured by key-latency (XTEST key, the root window's pixel polled back).
#   bench/window_latency.sh [BUILD] [PRESSES] [ROUNDS]
# The calculator and the plot-rectangle window take turns, ROUNDS times (default 3), so that a
# change in the machine's load falls on both alike; each round's ratio is printed, then their
# median.
# The calculator's start-up dialogue is cancelled; the keys then type "1" and erase it in
# 偏芯量, which moves the bend's arc in the plot area.
set -euo pipefail
build=${1:-build/default}
presses=${2:-300}
rounds=${3:-3}
# shellcheck source=bench/x-display.sh
source "$(dirname "$0")/x-display.sh"

# The plot area on the screen (below openbox's title bar), clear of the fields.
rect=(240 52 320 240)

measure() {  # NAME DIALOG PROGRAM... : starts it (cancelling its start-up dialogue when DIALOG
             # is "dialog"), measures, ends it
  local name=$1 dialog=$2; shift 2
  "$@" >/dev/null 2>&1 & local pid=$!
  if [ "$dialog" = dialog ]; then
    xdotool search --sync --name 'タイプ選択' >/dev/null
    xdotool key Escape
  fi
  sleep 1.5
  local line status=0
  line=$("$build/bench/key-latency" "${rect[@]}" "$presses" 1 BackSpace) || status=$?
  kill "$pid"; wait "$pid" 2>/dev/null || true
  [ "$status" -eq 0 ] || exit "$status"
  printf '%-28s %s\n' "$name" "$line" >&2
  # The median, in ms, for the caller.
  sed -E 's/.*median ([0-9.]+) ms.*/\1/' <<<"$line"
}

ratios=()
for round in $(seq "$rounds"); do
  calc=$(measure "calculator" dialog "$build/app/liner-calculator")
  bare=$(measure "bare window, plot rectangle" - "$build/bench/bare-window")
  ratios+=("$(echo "$calc / $bare" | bc -l)")
  printf 'round %d: calculator / bare window = %.3f\n' "$round" "${ratios[-1]}"
done
printf 'median ratio over %d rounds: %.3f\n' "$rounds" \
  "$(printf '%s\n' "${ratios[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')"
measure "bare window, whole window" - "$build/bench/bare-window" --full >/dev/null
