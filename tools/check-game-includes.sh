#!/usr/bin/env bash
# Fails when code under game/ includes anything but the engine layer (platform/), its own headers
# (game/), glm, fmt and the C++ standard library: the game reaches SDL, OpenGL, Bullet, SQLite and
# JSON only through platform/. Standard headers are the ones named without a folder or extension.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

bad=$(grep -rnE '^[[:space:]]*#[[:space:]]*include' game --include='*.h' --include='*.cpp' |
  grep -vE '#[[:space:]]*include[[:space:]]+"(platform|game)/[^"]+"' |
  grep -vE '#[[:space:]]*include[[:space:]]+<(glm|fmt)/[^>]+>' |
  grep -vE '#[[:space:]]*include[[:space:]]+<[a-z_0-9]+>' || true)

if [ -n "$bad" ]; then
  echo "check-game-includes: game/ may include only platform/, game/, glm, fmt and the standard library:"
  echo "$bad"
  exit 1
fi
echo "check-game-includes: game/ includes only platform/, game/, glm, fmt and the standard library"
