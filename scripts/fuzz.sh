#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) into build-fuzz/ (or $FUZZ_BUILD_DIR) and runs
# each for ARBOLYN_FUZZ_SECONDS (default 30), several at once. A crash, a
# sanitizer report or an input that hangs fails the run; the input is then
# kept under <build>/tests/fuzz/artifacts/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
FUZZ_BUILD_DIR=${FUZZ_BUILD_DIR:-build-fuzz}
SECONDS_EACH=${ARBOLYN_FUZZ_SECONDS:-30}
JOBS=${FUZZ_JOBS:-$(nproc)}

CC=clang CXX=clang++ cmake -S . -B "$FUZZ_BUILD_DIR" -G Ninja -DARBOLYN_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DARBOLYN_FUZZ_SECONDS="$SECONDS_EACH" >/dev/null
cmake --build "$FUZZ_BUILD_DIR" --parallel "${BUILD_JOBS:-$(nproc)}" --target fuzz_targets
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$FUZZ_BUILD_DIR" -L fuzz --output-on-failure --parallel "$JOBS"
