#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: once in the normal
# build, then once more under AddressSanitizer and UndefinedBehaviorSanitizer
# (skip that second pass with ARBOLYN_SANITIZE=0), then fuzzes every reader of
# outside input for a short bounded time (scripts/fuzz.sh; skip with
# ARBOLYN_FUZZ=0).
#
# STRESS=1: both suites run with twice as many parallel tests as cores, three
# times over (each test until it fails, at most three runs), as on a loaded
# machine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
BUILD_DIR=${BUILD_DIR:-build}

jobs=$(nproc)
repeat=()
if [ "${STRESS:-0}" != "0" ]; then
  jobs=$((2 * $(nproc)))
  repeat=(--repeat until-fail:3)
  echo "== Stress: $jobs tests at once, each up to three times"
fi

# Runs the suite of one build folder; lists what it skipped, and why when
# the shared fixtures folder is missing.
run_suite() {
  local dir=$1 log
  log=$(mktemp)
  local status=0
  if ! ctest --test-dir "$dir" --output-on-failure --parallel "$jobs" "${repeat[@]}" 2>&1 | tee "$log"; then
    status=1
  fi
  local skipped
  skipped=$(grep -c '\*\*\*Skipped' "$log" || true)
  if [ "$skipped" -gt 0 ]; then
    local fixtures
    fixtures=$(sed -n 's/^ARBOLYN_SHARED_FIXTURES_DIR:PATH=//p' "$dir/CMakeCache.txt")
    if [ ! -d "$fixtures" ]; then
      echo "== $skipped tests skipped: the shared fixtures folder $fixtures is missing (README: Tests)"
    else
      echo "== $skipped tests skipped; the reasons, with the number of cases:"
    fi
    grep -h '^  SKIPPED ' "$dir/Testing/Temporary/LastTest.log" 2>/dev/null | sed 's/^  SKIPPED [^:]*: /   /' |
      sort | uniq -c || true
  fi
  rm -f "$log"
  return $status
}

BUILD_DIR="$BUILD_DIR" bash scripts/build.sh
run_suite "$BUILD_DIR"

if [ "${ARBOLYN_SANITIZE:-1}" != "0" ]; then
  echo "== Tests under AddressSanitizer and UndefinedBehaviorSanitizer"
  BUILD_DIR="$BUILD_DIR-asan" bash scripts/build.sh -DARBOLYN_SANITIZE=ON -DARBOLYN_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_suite "$BUILD_DIR-asan"
fi

if [ "${ARBOLYN_FUZZ:-1}" != "0" ]; then
  echo "== Fuzz targets (${ARBOLYN_FUZZ_SECONDS:-30} s each)"
  FUZZ_BUILD_DIR="$BUILD_DIR-fuzz" bash scripts/fuzz.sh
fi
