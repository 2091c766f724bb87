#!/usr/bin/env bash
# Fails if any tracked C++ source or header under platform app game tests bench
# is not formatted according to .clang-format.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

clang_format="${CLANG_FORMAT:-clang-format}"
dirs=(platform app game tests bench)

files=()
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  while IFS= read -r -d '' f; do
    # Skip files deleted from the working tree but still in the index.
    [ -f "$f" ] && files+=("$f")
  done < <(git ls-files -z -- "${dirs[@]}" | grep -zE '\.(h|cpp)$' || true)
else
  # Not a git checkout (e.g. an unpacked archive): check everything present.
  while IFS= read -r -d '' f; do
    files+=("$f")
  done < <(find "${dirs[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 2>/dev/null || true)
fi

if [ "${#files[@]}" -eq 0 ]; then
  echo "check-format: no C++ files to check"
  exit 0
fi

"$clang_format" --dry-run -Werror "${files[@]}"
echo "check-format: ${#files[@]} files OK"
