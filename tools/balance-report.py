#!/usr/bin/env python3
"""The two halves of tools/balance-report.sh, which runs them; see there.

    balance-report.py attempt EXE DATA LEVEL SEED SAVE_DIR   plays one attempt, prints its CSV row
    balance-report.py report CSV OUT_DIR                     writes the plots and summary.md

An attempt starts from a fresh save whose "Level" is LEVEL, so the start scene opens that level as it
would for a player who got there; the bot plays it once (--bot-attempts 1) and quits at its end screen.
The row is read from the run's trace and its save store.
"""

import csv
import json
import os
import sqlite3
import statistics
import subprocess
import sys

COLUMNS = ["level", "seed", "outcome", "seconds", "life_left", "kills", "shots", "hits", "giants", "currency"]
PLAYER = "PlayerRig"
PLAYER_LIFE = 100
# Game seconds an attempt may take before it counts as unfinished.
LIMIT_SECONDS = 600


def save_value(save_dir, key):
    db = sqlite3.connect(os.path.join(save_dir, "prefs.sqlite3"))
    try:
        row = db.execute("SELECT value FROM prefs WHERE key = ?", (key,)).fetchone()
    finally:
        db.close()
    return row[0] if row else None


def attempt(exe, data, level, seed, save_dir):
    os.makedirs(save_dir, exist_ok=True)
    db = sqlite3.connect(os.path.join(save_dir, "prefs.sqlite3"))
    db.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL)")
    db.execute("INSERT OR REPLACE INTO prefs(key, value) VALUES('Level', ?)", (int(level),))
    db.commit()
    db.close()
    trace = os.path.join(save_dir, "trace.jsonl")
    run = subprocess.run(
        [exe, "--headless", "--autoplay", "--bot-attempts", "1", "--seed", str(seed), "--data", data,
         "--save-dir", save_dir, "--seconds", str(LIMIT_SECONDS), "--trace", trace],
        stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if run.returncode != 0:
        sys.exit(f"balance-report: level {level} seed {seed}: the game exited with {run.returncode}:\n"
                 + run.stdout[-2000:])
    outcome, start, end = "unfinished", None, None
    life, kills, shots, hits, giants = PLAYER_LIFE, 0, 0, 0, 0
    with open(trace, encoding="utf-8") as f:
        for line in f:
            event = json.loads(line)
            kind = event["event"]
            if kind == "state":
                if event["state"] == "Play" and start is None:
                    start = event["time"]
                elif event["state"] in ("Win", "Fail") and outcome == "unfinished":
                    outcome, end = ("win" if event["state"] == "Win" else "loss"), event["time"]
            if outcome != "unfinished":
                continue
            if kind == "shot":
                shots += 1
            elif kind == "damage":
                if event["object"] == PLAYER:
                    life = event["life"]
                else:
                    hits += 1
            elif kind == "zombie_death":
                kills += 1
            elif kind == "zombie_spawned" and event["giant"]:
                giants += 1
    seconds = (end if end is not None else LIMIT_SECONDS) - (start or 0.0)
    currency = save_value(save_dir, "Collectibles") or 0
    row = [level, seed, outcome, f"{seconds:.2f}", f"{life:g}", kills, shots, hits, giants, currency]
    csv.writer(sys.stdout, lineterminator="\n").writerow(row)


def report(csv_file, out_dir):
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    with open(csv_file, encoding="utf-8") as f:
        rows = list(csv.DictReader(f))
    levels = sorted({int(r["level"]) for r in rows})
    by_level = {level: [r for r in rows if int(r["level"]) == level] for level in levels}

    def win_rate(level):
        group = by_level[level]
        return sum(r["outcome"] == "win" for r in group) / len(group)

    def plot(name, title, ylabel, draw):
        fig, ax = plt.subplots(figsize=(8, 4.5))
        draw(ax)
        ax.set_title(title)
        ax.set_xlabel("level")
        ax.set_ylabel(ylabel)
        ax.set_xticks(levels)
        ax.grid(axis="y", alpha=0.3)
        fig.tight_layout()
        fig.savefig(os.path.join(out_dir, name), dpi=80)
        plt.close(fig)

    def wins(ax):
        ax.bar(levels, [100 * win_rate(level) for level in levels], color="#4a7")
        ax.axhline(95, color="#999", linestyle="--", linewidth=1)
        ax.set_ylim(0, 100)

    def boxes(column):
        def draw(ax):
            ax.boxplot([[float(r[column]) for r in by_level[level]] for level in levels], positions=levels)

        return draw

    plot("win-rate.png", "Bot win rate by level", "won (%)", wins)
    plot("time-to-end.png", "Time from the start of play to the end screen", "seconds", boxes("seconds"))
    plot("life-left.png", "Player life left at the end", "life", boxes("life_left"))

    attempts = len(rows) // len(levels) if levels else 0
    lines = [
        "# Balance report",
        "",
        "Written by `tools/balance-report.sh`: the default bot (`--autoplay`, reaction 0.3 s, aim error",
        f"1.5 degrees) plays each shipped level {attempts} times, one headless process per attempt, each",
        "from a fresh save that starts at that level, over seeds 1 to N. Every row of `balance.csv` is one",
        "attempt; hits are shots that damaged a zombie or a barrel, currency is what the save holds after it",
        "(a loss banks nothing). Each level seeds the shared random with its build index, so its attempts",
        "differ by the bot's own draws (its aim errors), which follow the seed.",
        "",
        "![win rate](win-rate.png) ![time to end](time-to-end.png) ![life left](life-left.png)",
        "",
        "| Level | Won | Median s (won) | Median s (lost) | Life left (won) | Kills | Hit rate | Giants | Currency |",
        "| ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: |",
    ]
    for level in levels:
        group = by_level[level]
        won = [r for r in group if r["outcome"] == "win"]
        lost = [r for r in group if r["outcome"] != "win"]
        shots = sum(int(r["shots"]) for r in group)
        hits = sum(int(r["hits"]) for r in group)

        def median(subset, column):
            return f"{statistics.median(float(r[column]) for r in subset):.1f}" if subset else "-"

        def mean(subset, column):
            return f"{statistics.mean(float(r[column]) for r in subset):.1f}" if subset else "-"

        lines.append(
            f"| {level} | {100 * win_rate(level):.0f}% | {median(won, 'seconds')} | {median(lost, 'seconds')} | "
            f"{mean(won, 'life_left')} | {mean(group, 'kills')} | "
            f"{(100 * hits / shots if shots else 0):.0f}% | {mean(group, 'giants')} | {mean(group, 'currency')} |")
    with open(os.path.join(out_dir, "summary.md"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def main():
    if len(sys.argv) == 7 and sys.argv[1] == "attempt":
        attempt(*sys.argv[2:])
    elif len(sys.argv) == 4 and sys.argv[1] == "report":
        report(*sys.argv[2:])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
