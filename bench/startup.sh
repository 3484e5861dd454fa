#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up to the window mapped, and the memory it then holds, beside its floor: a bare QWidget
# window that shows one QInputDialog (bare-dialog). Each program is started RUNS times under
# Xvfb with openbox; the time runs from the start to its dialog being mapped (polled with
# xdotool search, a few milliseconds a poll), the resident memory (VmRSS) is read then, and the
# dialog is cancelled. The two programs take turns, run after run.
#   bench/startup.sh [BUILD] [RUNS]
set -euo pipefail
build=${1:-build/default}
runs=${2:-20}
# shellcheck source=bench/x-display.sh
source "$(dirname "$0")/x-display.sh"

# One start of PROGRAM to its dialog mapped: appends the time (µs) to the array named TIMES and
# the resident memory (KiB) to the one named RSS.
start_once() {  # TIMES RSS DIALOG-TITLE PROGRAM...
  local -n times_=$1 rss_=$2
  local title=$3; shift 3
  local start end pid
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 & pid=$!
  until xdotool search --onlyvisible --name "$title" >/dev/null 2>&1; do :; done
  end=$(date +%s%N)
  rss_+=("$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")")
  xdotool key Escape
  sleep 0.3
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  times_+=($(((end - start) / 1000)))
}

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

report() {  # NAME TIMES RSS
  local -n t_=$2 r_=$3
  printf '%-12s median %6.1f ms to the dialog mapped, %6.1f MiB resident\n' "$1" \
    "$(echo "$(median "${t_[@]}") / 1000" | bc -l)" "$(echo "$(median "${r_[@]}") / 1024" | bc -l)"
}

# The two programs take turns, so that a change in the machine's load falls on both alike.
# shellcheck disable=SC2034  # filled and read through namerefs
calc_times=() calc_rss=() bare_times=() bare_rss=()
for _ in $(seq "$runs"); do
  start_once calc_times calc_rss 'タイプ選択' "$build/app/liner-calculator"
  start_once bare_times bare_rss 'bare-question' "$build/bench/bare-dialog"
done
report calculator calc_times calc_rss
report bare-dialog bare_times bare_rss
