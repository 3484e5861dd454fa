# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the window benchmarks: they run on the display LINER_BENCH_DISPLAY (default :32),
# where Xvfb with openbox is started unless a server already answers there. Defines the array
# `pids` (what it started) and an EXIT trap that ends them.
display=${LINER_BENCH_DISPLAY:-:32}
export DISPLAY=$display
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap cleanup EXIT
if ! xdpyinfo >/dev/null 2>&1; then
  Xvfb "$display" -screen 0 1920x1080x24 >/dev/null 2>&1 & pids+=($!)
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  openbox >/dev/null 2>&1 & pids+=($!)
  sleep 1
fi
