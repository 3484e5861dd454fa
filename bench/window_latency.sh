#!/usr/bin/env bash
# Key press to changed pixel in the real window, beside its floor: a bare Qt window repainting
# a plot-sized rectangle per key (and one repainting the whole window), each under Xvfb with
# openbox, measured by key-latency (XTEST key, the root window's pixel polled back).
#   bench/window_latency.sh [BUILD] [PRESSES]
# The calculator's start-up dialogue is cancelled; the keys then type "1" and erase it in
# 偏芯量, which moves the bend's arc in the plot area.
set -euo pipefail
build=${1:-build/default}
presses=${2:-300}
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
  printf '%-28s ' "$name"
  "$build/bench/key-latency" "${rect[@]}" "$presses" 1 BackSpace
  kill "$pid"; wait "$pid" 2>/dev/null || true
}

measure "calculator" dialog "$build/app/liner-calculator"
measure "bare window, plot rectangle" - "$build/bench/bare-window"
measure "bare window, whole window" - "$build/bench/bare-window" --full
