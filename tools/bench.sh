#!/usr/bin/env bash
# Builds the release preset and runs every benchmark program, then prints one line per bar that the
# programs hold themselves to: name, measured, bar, pass or FAIL. Exits non-zero when a bar fails or a
# program fails (a crash, an error, a missing display for bench_frame_window).
#
# The programs run pinned to four cores (taskset -c 0-3), one after another; those that measure one
# core's work (the horde, the whole level, the physics ones) run on core 0 alone. Each program's full
# output goes to build/release/bench-logs/<program>.txt.
#
#   bash tools/bench.sh [PATTERN]   PATTERN (a grep -E pattern) picks programs by name
set -uo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
pattern="${1:-.}"

cmake --preset release >/dev/null || exit 1
cmake --build --preset release --parallel 4 >/dev/null || {
    echo "bench.sh: the release build failed" >&2
    exit 1
}

logs="build/release/bench-logs"
mkdir -p "$logs"
one_core='^bench_(horde|level_speed|physics_.*)$'
failed=0
lines=()

echo "load before the run: $(uptime)"
for program in build/release/bench/bench_*; do
    [[ -x "$program" ]] || continue
    name="$(basename "$program")"
    [[ "$name" =~ $pattern ]] || continue
    cores="0-3"
    [[ "$name" =~ $one_core ]] && cores="0"
    echo "running $name on cores $cores" >&2
    taskset -c "$cores" "$program" >"$logs/$name.txt" 2>&1
    code=$?
    bars=0
    while IFS= read -r line; do
        # "bar NAME: measured M UNIT, bar L UNIT, pass|MISS"
        if [[ "$line" =~ ^bar\ ([^:]+):\ measured\ (.+),\ bar\ (.+),\ (pass|MISS)$ ]]; then
            verdict="pass"
            if [[ "${BASH_REMATCH[4]}" != "pass" ]]; then
                verdict="FAIL"
                failed=1
            fi
            lines+=("$(printf '%-24s %-36s %-22s %-22s %s' "$name" "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}" \
                "${BASH_REMATCH[3]}" "$verdict")")
            bars=$((bars + 1))
        fi
    done <"$logs/$name.txt"
    if [[ $code -ne 0 && $bars -eq 0 ]] || grep -q "ERROR OCCURRED" "$logs/$name.txt"; then
        lines+=("$(printf '%-24s %-36s %-22s %-22s %s' "$name" "(program)" "exit $code" "exit 0" "FAIL")")
        failed=1
    fi
done
echo "load after the run: $(uptime)"

printf '%-24s %-36s %-22s %-22s %s\n' "program" "bar" "measured" "bar" "verdict"
printf '%s\n' "${lines[@]}"
exit $failed
