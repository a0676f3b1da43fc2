#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: once in the normal
# build, then once more under AddressSanitizer and UndefinedBehaviorSanitizer
# (skip that second pass with ARBOLYN_SANITIZE=0), then fuzzes every reader of
# outside input for a short bounded time (scripts/fuzz.sh; skip with
# ARBOLYN_FUZZ=0).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
BUILD_DIR=${BUILD_DIR:-build}

BUILD_DIR="$BUILD_DIR" bash scripts/build.sh
ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc)"

if [ "${ARBOLYN_SANITIZE:-1}" != "0" ]; then
  echo "== Tests under AddressSanitizer and UndefinedBehaviorSanitizer"
  BUILD_DIR="$BUILD_DIR-asan" bash scripts/build.sh -DARBOLYN_SANITIZE=ON -DARBOLYN_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$BUILD_DIR-asan" --output-on-failure --parallel "$(nproc)"
fi

if [ "${ARBOLYN_FUZZ:-1}" != "0" ]; then
  echo "== Fuzz targets (${ARBOLYN_FUZZ_SECONDS:-30} s each)"
  FUZZ_BUILD_DIR="$BUILD_DIR-fuzz" bash scripts/fuzz.sh
fi
