#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR); $TARGET builds one target
# only. Extra arguments go to cmake.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja "$@" >/dev/null
if [ -n "${TARGET:-}" ]; then
  cmake --build "$BUILD_DIR" --parallel "$(nproc)" --target "$TARGET"
else
  cmake --build "$BUILD_DIR" --parallel "$(nproc)"
fi
