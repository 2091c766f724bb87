#!/usr/bin/env bash
# Redraws the golden pictures of the render tests (tests/app/goldens/) from the debug build, for a
# change of the game's look that is meant. Look at the new pictures before committing them.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
cmake --build --preset debug --parallel 4 --target holdout holdout_tests
HOLDOUT_REFRESH_GOLDENS=1 build/debug/tests/holdout_tests --gtest_filter='RenderGoldenTest.*'
git status --short tests/app/goldens
