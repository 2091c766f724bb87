#!/usr/bin/env bash
# Builds the release game and installs it for the current user: the program into ~/.local/bin (with
# its data in ~/.local/share/holdout/data, where it looks first), a menu entry and its icon.
#   bash tools/install-desktop.sh
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

prefix="${PREFIX:-$HOME/.local}"
data_home="${XDG_DATA_HOME:-$HOME/.local/share}"

bash tools/install-deps.sh
cmake --preset release
cmake --build --preset release --parallel "$(nproc 2>/dev/null || echo 2)" --target holdout

desktop-file-validate tools/desktop/holdout.desktop
install -Dm755 build/release/app/holdout "$prefix/bin/holdout"
mkdir -p "$prefix/share/holdout"
rm -rf "$prefix/share/holdout/data"
cp -r data "$prefix/share/holdout/data"
install -Dm644 tools/desktop/holdout.png "$data_home/icons/hicolor/256x256/apps/holdout.png"
desktop-file-install --dir="$data_home/applications" \
  --set-key=Exec --set-value="$prefix/bin/holdout" tools/desktop/holdout.desktop
echo "install-desktop: holdout is in $prefix/bin and in the applications menu"
