#!/usr/bin/env bash
# Installs what is needed, builds a preset (default: debug) and runs every test.
#   bash tools/test.sh          # debug
#   bash tools/test.sh asan     # AddressSanitizer + UBSan
set -euo pipefail

preset="${1:-debug}"
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash tools/install-deps.sh

jobs="$(nproc 2>/dev/null || echo 2)"

cmake --preset "$preset"
cmake --build --preset "$preset" --parallel "$jobs"
ctest --preset "$preset" -j "$jobs" --output-on-failure
