#!/usr/bin/env bash
# The start of each program under the X server of $DISPLAY, for several runs,
# then the median of each:
#   - ms to its first shown (mapped) window: the first paint;
#   - ms until it accepts input: a click sent at once on its first window at
#     the point CLICK (default 165,130: the New button of the configurator's
#     main window) is answered by a second shown window, which happens only
#     once the program's message loop runs, every window created;
#   - its resident memory (VmRSS) once settled.
# The programs take turns in every run, so a program and its yardstick
# (bare_window, which answers a click anywhere the same way) meet the same load:
#   DISPLAY=:55 bash bench/start_time.sh 9 build/tests/bare_window \
#     "build/tests/bare_window --label" build/bin/Arbolyn_IOLink
# A program given with arguments is one quoted word, split at blanks.
set -euo pipefail
runs=$1
shift
click=${CLICK:-165,130}
command -v xdotool >/dev/null || { echo "xdotool is missing (bash scripts/setup.sh installs it)" >&2; exit 1; }
now() { date +%s%N; }
visible() { xdotool search --onlyvisible --pid "$1" 2>/dev/null | wc -l; }
declare -A paint input rss
for i in $(seq "$runs"); do
  for prog in "$@"; do
    read -ra cmd <<<"$prog"
    start=$(now)
    "${cmd[@]}" >/dev/null 2>&1 &
    pid=$!
    # Poll every few milliseconds (xdotool's own --sync waits in half seconds).
    until win=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1) && [ -n "$win" ]; do
      kill -0 "$pid" 2>/dev/null || { echo "$prog ended before showing a window" >&2; exit 1; }
      sleep 0.003
    done
    shown=$(now)
    xdotool mousemove --window "$win" "${click%,*}" "${click#*,}" click 1
    until [ "$(visible "$pid")" -ge 2 ]; do
      kill -0 "$pid" 2>/dev/null || { echo "$prog ended before it answered the click" >&2; exit 1; }
      sleep 0.003
    done
    accepted=$(now)
    sleep 1  # settled
    kb=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    paint[$prog]+="$(((shown - start) / 1000000)) "
    input[$prog]+="$(((accepted - start) / 1000000)) "
    rss[$prog]+="$((kb / 1024)) "
  done
done
median() { tr ' ' '\n' | grep -v '^$' | sort -n | awk '{v[NR]=$1} END {print v[int((NR + 1) / 2)]}'; }
for prog in "$@"; do
  printf '%s\n  ms to the first paint: %s(median %s)\n  ms until input is accepted: %s(median %s)\n  MB resident: %s(median %s)\n' \
    "$prog" "${paint[$prog]}" "$(echo "${paint[$prog]}" | median)" "${input[$prog]}" \
    "$(echo "${input[$prog]}" | median)" "${rss[$prog]}" "$(echo "${rss[$prog]}" | median)"
done
