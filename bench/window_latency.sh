#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Key press to changed pixel in the real window, beside its floor and its peer, each under Xvfb
# with openbox, measured by key-latency (XTEST key, the root window's pixel polled back):
# - the calculator with the worked example typed in (E; 5, 30, 60, 50; the thickness and the PCD
#   left as they are), the keys typing "1" after the 5 in 偏芯量 and erasing it, at the default
#   view: every key changes the six results and moves the bend's arcs;
# - the floor, bare-window: a bare window repainting the plot rectangle of the default view
#   (321 by 241 pixels) on every key;
# - the peer, bare-window --widgets: a window of plain widgets (a text field, six labels, the
#   plot rectangle) doing the same for every key typed into its field.
#   bench/window_latency.sh [BUILD] [PRESSES] [ROUNDS]
# The three take turns, ROUNDS times (default 5), so that a change in the machine's load falls
# on all alike; each round's ratios are printed, then their median and their range.
set -euo pipefail
build=${1:-build/default}
presses=${2:-300}
rounds=${3:-5}
# shellcheck source=bench/x-display.sh
source "$(dirname "$0")/x-display.sh"

# The plot area on the screen (below openbox's title bar), clear of the fields.
rect=(240 52 320 240)

measure() {  # NAME KIND PROGRAM... : starts it (KIND "calculator": cancels its start-up
             # dialogue and types the worked example), measures, ends it
  local name=$1 kind=$2; shift 2
  "$@" >/dev/null 2>&1 & local pid=$!
  if [ "$kind" = calculator ]; then
    xdotool search --sync --name 'タイプ選択' >/dev/null
    xdotool key Escape
    sleep 1
    # 偏芯量, 半径R, 角度, (ライナー厚 kept), 直線部; then back to 偏芯量, after its 5.
    xdotool type --delay 30 5
    xdotool key --delay 30 Tab 3 0 Tab 6 0 Tab Tab 5 0 shift+Tab shift+Tab shift+Tab shift+Tab End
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

summary() {  # NAME RATIO...
  local name=$1; shift
  printf '%s over %d rounds: median %.3f, range %.3f .. %.3f\n' "$name" "$#" \
    "$(printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')" \
    "$(printf '%s\n' "$@" | sort -n | head -1)" "$(printf '%s\n' "$@" | sort -n | tail -1)"
}

floor_ratios=() peer_ratios=()
for round in $(seq "$rounds"); do
  calc=$(measure "calculator" calculator "$build/app/liner-calculator")
  bare=$(measure "bare window, plot rectangle" - "$build/bench/bare-window")
  peer=$(measure "plain widgets" - "$build/bench/bare-window" --widgets)
  floor_ratios+=("$(echo "$calc / $bare" | bc -l)")
  peer_ratios+=("$(echo "$calc / $peer" | bc -l)")
  printf 'round %d: calculator / plot rectangle = %.3f, calculator / plain widgets = %.3f\n' \
    "$round" "${floor_ratios[-1]}" "${peer_ratios[-1]}"
done
summary "calculator / plot rectangle" "${floor_ratios[@]}"
summary "calculator / plain widgets" "${peer_ratios[@]}"
