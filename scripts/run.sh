#!/usr/bin/env bash
# Installs what is missing, builds and starts the configurator.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
TARGET=Arbolyn_IOLink bash scripts/build.sh
exec build/bin/Arbolyn_IOLink "$@"
