#!/usr/bin/env bash
# Builds the fuzz preset (clang with libFuzzer, AddressSanitizer and UBSan) and fuzzes each reader of
# untrusted input for a while: level data, animation controllers, input scripts.
#   bash tools/fuzz.sh            # 60 s each
#   bash tools/fuzz.sh 30         # 30 s each
# Each reader starts from a seed corpus made from the shipped data (and tests/fuzz/corpus/) and keeps
# what it finds under build/fuzz/corpus/<reader>/. A crash, a sanitizer report or an input that runs
# longer than 10 s stops the run with a non-zero status; the input is kept as build/fuzz/<kind>-<hash>.
set -euo pipefail

seconds="${1:-60}"
cd "$(dirname "${BASH_SOURCE[0]}")/.."

jobs=4
cmake --preset fuzz
cmake --build --preset fuzz --parallel "$jobs"

build=build/fuzz
corpus="$build/corpus"
mkdir -p "$corpus/level_data" "$corpus/controller" "$corpus/input_script"

# Level data: each shipped JSON file, led by its path (the file the input stands in for).
for file in data/build.json data/scenes/*.json data/templates/*.json data/assets/*.json; do
  path="${file#data/}"
  { printf '%s\n' "$path"; cat "$file"; } > "$corpus/level_data/seed-${path//\//-}"
done
cp data/animation/*.json "$corpus/controller/"
cp tests/fuzz/corpus/input_script/* "$corpus/input_script/"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for reader in level_data controller input_script; do
  echo "=== fuzz: $reader for ${seconds} s ==="
  log="$build/fuzz-$reader.log"
  if ! "$build/tests/fuzz/fuzz_$reader" "$corpus/$reader" \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -artifact_prefix="$build/" -print_final_stats=1 > "$log" 2>&1; then
    tail -n 60 "$log" >&2
    echo "fuzz: $reader failed (log: $log; the input is kept under $build/)" >&2
    exit 1
  fi
  grep -E '^stat::(number_of_executed_units|peak_rss_mb)' "$log" || true
done
echo "=== fuzz: no crash, no hang ==="
