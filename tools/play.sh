#!/usr/bin/env bash
# Installs what is needed, builds the release preset and runs the game.
# Arguments are passed to `holdout`; with none it runs a 10-second headless session.
#   bash tools/play.sh
#   bash tools/play.sh --headless --frames 600 --seed 7
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash tools/install-deps.sh

jobs="$(nproc 2>/dev/null || echo 2)"

cmake --preset release
cmake --build --preset release --parallel "$jobs" --target holdout

if [ "$#" -eq 0 ]; then
  set -- --headless --seconds 10
fi

exec build/release/app/holdout "$@"
