#!/usr/bin/env bash
# Start-up to the window mapped, and the memory it then holds, beside its floor: a bare QWidget
# window that shows one QInputDialog (bare-dialog). Each program is started RUNS times under
# Xvfb with openbox; the time runs from the start to its dialog being mapped (polled with
# xdotool search, a few milliseconds a poll), the resident memory (VmRSS) is read then, and the dialog is cancelled.
#   bench/startup.sh [BUILD] [RUNS]
set -euo pipefail
build=${1:-build/default}
runs=${2:-20}
# shellcheck source=bench/x-display.sh
source "$(dirname "$0")/x-display.sh"

measure() {  # NAME DIALOG-TITLE PROGRAM...
  local name=$1 title=$2; shift 2
  local times=() rss=()
  for _ in $(seq "$runs"); do
    local start end pid
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 & pid=$!
    until xdotool search --onlyvisible --name "$title" >/dev/null 2>&1; do :; done
    end=$(date +%s%N)
    rss+=("$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")")
    xdotool key Escape
    sleep 0.3
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    times+=($(((end - start) / 1000)))
  done
  local t r
  t=$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
  r=$(printf '%s\n' "${rss[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
  printf '%-12s median %6.1f ms to the dialog mapped, %6.1f MiB resident\n' "$name" \
    "$(echo "$t / 1000" | bc -l)" "$(echo "$r / 1024" | bc -l)"
}

measure calculator 'タイプ選択' "$build/app/liner-calculator"
measure bare-dialog 'bare-question' "$build/bench/bare-dialog"
