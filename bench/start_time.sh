#!/usr/bin/env bash
# Time from the start of each program to its first visible (mapped) window
# under the X server of $DISPLAY, and its resident memory (VmRSS) once shown,
# for several runs. The programs are started in turn, each run the same way,
# so a program and its yardstick (bare_window) are measured in one go:
#   DISPLAY=:55 bash bench/start_time.sh 5 build-rel-12/tests/bare_window build-rel-12/bin/Arbolyn_IOLink
set -euo pipefail
runs=$1
shift
command -v xdotool >/dev/null || { echo "xdotool is missing" >&2; exit 1; }
for i in $(seq "$runs"); do
  for prog in "$@"; do
    start=$(date +%s%N)
    "$prog" >/dev/null 2>&1 &
    pid=$!
    # Poll for the window every few milliseconds (xdotool's own --sync waits in half seconds).
    until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do
      kill -0 "$pid" 2>/dev/null || { echo "$prog ended before showing a window" >&2; exit 1; }
      sleep 0.003
    done
    shown=$(date +%s%N)
    sleep 1  # settled
    rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    printf '%-16s run %d: %4d ms to a shown window, %3d MB resident\n' "$(basename "$prog")" "$i" \
      $(((shown - start) / 1000000)) $((rss / 1024))
  done
done
