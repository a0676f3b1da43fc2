#!/usr/bin/env bash
# Time from the start of each program to its first visible (mapped) window
# under the X server of $DISPLAY, and its resident memory (VmRSS) once shown,
# for several runs, then the median of each. The programs take turns in every
# run, so a program and its yardstick (bare_window) meet the same load:
#   DISPLAY=:55 bash bench/start_time.sh 9 build-rel-12/tests/bare_window \
#     "build-rel-12/tests/bare_window --label" build-rel-12/bin/Arbolyn_IOLink
# A program given with arguments is one quoted word, split at blanks.
set -euo pipefail
runs=$1
shift
command -v xdotool >/dev/null || { echo "xdotool is missing" >&2; exit 1; }
declare -A times rss
for i in $(seq "$runs"); do
  for prog in "$@"; do
    start=$(date +%s%N)
    read -ra cmd <<<"$prog"
    "${cmd[@]}" >/dev/null 2>&1 &
    pid=$!
    # Poll for the window every few milliseconds (xdotool's own --sync waits in half seconds).
    until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do
      kill -0 "$pid" 2>/dev/null || { echo "$prog ended before showing a window" >&2; exit 1; }
      sleep 0.003
    done
    shown=$(date +%s%N)
    sleep 1  # settled
    kb=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    times[$prog]+="$(((shown - start) / 1000000)) "
    rss[$prog]+="$((kb / 1024)) "
  done
done
median() { tr ' ' '\n' | grep -v '^$' | sort -n | awk '{v[NR]=$1} END {print v[int((NR + 1) / 2)]}'; }
for prog in "$@"; do
  printf '%s\n  ms to a shown window: %s(median %s)\n  MB resident: %s(median %s)\n' "$prog" "${times[$prog]}" \
    "$(echo "${times[$prog]}" | median)" "${rss[$prog]}" "$(echo "${rss[$prog]}" | median)"
done
