#!/usr/bin/env bash
# Installs what is needed, builds the release preset and runs the game in a window.
# Arguments are passed to `holdout`. Without a display it says so and runs a 10-second headless
# session instead.
#   bash tools/play.sh
#   bash tools/play.sh --dev
#   bash tools/play.sh --headless --frames 600 --seed 7
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash tools/install-deps.sh

jobs="$(nproc 2>/dev/null || echo 2)"

cmake --preset release
cmake --build --preset release --parallel "$jobs" --target holdout

headless=false
for argument in "$@"; do
  [ "$argument" = "--headless" ] && headless=true
done
if [ "$headless" = false ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] &&
   [ -z "${SDL_VIDEODRIVER:-}" ]; then
  echo "play: no display (DISPLAY and WAYLAND_DISPLAY are unset); running headless"
  [ "$#" -eq 0 ] && set -- --seconds 10
  exec build/release/app/holdout --headless "$@"
fi

exec build/release/app/holdout "$@"
