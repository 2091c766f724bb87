#!/usr/bin/env bash
# Plays every shipped level N times with the bot and reports how it went: balance.csv (one row per
# attempt: level, seed, outcome, seconds, life_left, kills, shots, hits, giants, currency), three PNG
# plots (win rate, time to the end screen and life left, by level) and summary.md.
#
#     tools/balance-report.sh [N [OUT_DIR]]     N attempts per level (default 20), into OUT_DIR
#                                               (default docs/balance)
#
# Each attempt is its own headless process with its own save directory, started at its level through
# the save's "Level", run by GNU parallel on JOBS jobs (default 4). The game is the release build
# (HOLDOUT_EXE to use another), built first when it is missing. Needs parallel and python3-matplotlib
# (tools/install-deps.sh).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
attempts=${1:-20}
out=${2:-docs/balance}
jobs=${JOBS:-4}
exe=${HOLDOUT_EXE:-build/release/app/holdout}
data=$(pwd)/data
# The system Python, which has the Debian packages (matplotlib).
python=${PYTHON:-/usr/bin/python3}

if [ ! -x "$exe" ]; then
    cmake --preset release >/dev/null
    cmake --build --preset release --parallel "$jobs" --target holdout
fi
exe=$(realpath "$exe")
# The levels are the build's scenes named levelNN.
levels=$(grep -c '"scenes/level[0-9]*\.json"' data/build.json)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$out"
{
    echo "level,seed,outcome,seconds,life_left,kills,shots,hits,giants,currency"
    parallel --halt now,fail=1 -j "$jobs" --keep-order \
        "$python" tools/balance-report.py attempt "$exe" "$data" {1} {2} "$scratch/{1}-{2}" \
        ::: $(seq 1 "$levels") ::: $(seq 1 "$attempts")
} >"$out/balance.csv"
"$python" tools/balance-report.py report "$out/balance.csv" "$out"
echo "balance-report: $((levels * attempts)) attempts, written to $out/"
