#!/usr/bin/env python3
"""Writes the shipped levels, data/scenes/levelNN.json, from the table LEVELS below.

The table is where the levels are tuned: change a number there and run the script again. Each level is
one arena around the player at the origin (looking along +z): its surroundings, sky and barricade, the
places where zombies stand, the spawner with its start positions and random spawn points, and the
barrels, if any. The knobs are described in docs/level-data.md ("The shipped levels").

    python3 tools/make-levels.py            # writes data/scenes/level01.json ... next to this script
    python3 tools/make-levels.py OUT_DIR    # writes them into OUT_DIR instead

Python 3 standard library only; the output is the same bytes every time.
"""

import json
import os
import sys

# Places in front of the player: (attack places, waiting places), each an (x, z) on the ground.
PLACES = {
    "pair": ([(-1.5, 4), (1.5, 4)], [(-3, 7), (3, 7)]),
    "line": ([(-2, 4), (0, 4.5), (2, 4)], [(-3.5, 7.5), (3.5, 7.5)]),
    "wide": ([(-2.5, 4.5), (0, 4), (2.5, 4.5)], [(-4.5, 8), (0, 8.5), (4.5, 8)]),
    "deep": ([(-3, 5), (-1, 4), (1, 4), (3, 5)], [(-2, 8), (2, 8), (0, 10)]),
}

# Random spawn points, far out (at least two: the spawner needs them).
SPAWNS = {
    "front": [(0, 20), (-5, 19), (5, 19)],
    "fan": [(-7, 18), (-2.5, 21), (2.5, 21), (7, 18)],
    "flanks": [(-9, 16), (-4, 20), (0, 22), (4, 20), (9, 16)],
}

# Start positions of the start group, between the spawn points and the places.
STARTS = {
    "front": [(-2, 11), (2, 11), (0, 13), (-4, 12), (4, 12), (0, 9.5)],
    "spread": [(-5, 10), (5, 10), (-1.5, 12), (1.5, 12), (-3, 14), (3, 14)],
}

# Surroundings template and sky material of each dressing.
DRESSINGS = {
    "yard": ("ArenaYard", "SkyDay"),
    "street": ("ArenaStreet", "SkyDusk"),
    "depot": ("ArenaDepot", "SkyDusk"),
}

# Barrels, each an (x, z) on the ground.
BARRELS = {
    "none": [],
    "pair": [(-2.5, 9), (2.5, 10)],
    "row": [(-4, 10), (0, 11.5), (4, 10)],
}

# One row per level, in play order:
#   total, start       zombies in the level (start group included) and the start group's size
#   pause              (least, most) seconds between two random spawns
#   life               (least, most) life of a zombie (a rifle hit takes 10)
#   giant              chance from 0 to 1 that a random spawn is a giant (50 to 100 life)
#   places, spawns, starts, dressing, barrels   keys of the tables above
# Tuned with tools/balance-report.sh (docs/balance/): the default bot wins the first six levels all but
# always (from the fifth on it is hurt) and the looped tail (7 to 12) from about four times in five down to about two in five. The
# layouts weigh as much as the numbers: zombies from the flanks and a spread start group come from outside
# the view, and a battle turns on whether the kills keep up with the arrivals, so a small change can move
# a level's win rate a lot; measure after every change.
LEVELS = [
    dict(total=4, start=1, pause=(4.5, 5.5), life=(15, 25), giant=0.0,
         places="pair", spawns="front", starts="front", dressing="yard", barrels="none"),
    dict(total=5, start=2, pause=(4.0, 5.0), life=(20, 30), giant=0.0,
         places="pair", spawns="front", starts="front", dressing="street", barrels="none"),
    dict(total=7, start=2, pause=(3.0, 4.0), life=(25, 35), giant=0.0,
         places="line", spawns="fan", starts="front", dressing="yard", barrels="pair"),
    dict(total=8, start=3, pause=(2.6, 3.4), life=(30, 40), giant=0.0,
         places="line", spawns="fan", starts="spread", dressing="depot", barrels="none"),
    dict(total=10, start=4, pause=(2.3, 3.1), life=(34, 44), giant=0.0,
         places="wide", spawns="fan", starts="spread", dressing="street", barrels="pair"),
    dict(total=11, start=5, pause=(1.9, 2.5), life=(38, 48), giant=0.1,
         places="wide", spawns="flanks", starts="spread", dressing="yard", barrels="none"),
    dict(total=12, start=5, pause=(1.9, 2.5), life=(44, 54), giant=0.12,
         places="line", spawns="flanks", starts="spread", dressing="depot", barrels="row"),
    dict(total=12, start=4, pause=(1.7, 2.45), life=(44, 54), giant=0.15,
         places="deep", spawns="flanks", starts="spread", dressing="street", barrels="none"),
    dict(total=13, start=5, pause=(1.65, 2.4), life=(44, 54), giant=0.18,
         places="deep", spawns="flanks", starts="spread", dressing="yard", barrels="pair"),
    dict(total=14, start=5, pause=(1.75, 2.35), life=(44, 54), giant=0.2,
         places="wide", spawns="flanks", starts="spread", dressing="depot", barrels="row"),
    dict(total=15, start=5, pause=(1.4, 2.3), life=(44, 54), giant=0.22,
         places="deep", spawns="fan", starts="spread", dressing="street", barrels="pair"),
    dict(total=16, start=5, pause=(1.7, 2.3), life=(44, 54), giant=0.25,
         places="deep", spawns="flanks", starts="spread", dressing="depot", barrels="row"),
]

# The zombie and the barrel templates.
ZOMBIE = "Zombie"
BARREL = "Barrel"


def point(x, z, y=0):
    return [x, y, z]


def place_objects(layout):
    attack, waiting = PLACES[layout]
    return len(attack), [
        {"name": f"Place{i}", "position": point(x, z), "components": [{"class": "ZombieTarget"}]}
        for i, (x, z) in enumerate(attack + waiting)
    ]


def level_objects(number, row):
    surroundings, sky = DRESSINGS[row["dressing"]]
    attacking, places = place_objects(row["places"])
    objects = [
        {"name": "ManagersSpawner", "components": [{"class": "ManagersSpawner", "Managers": "Managers"}]},
        {"name": "EventSystem", "components": [{"class": "EventSystem"}, {"class": "EventSystemGuard"}]},
        {"template": "PlayerRig"},
        {"name": "Sky", "components": [{"class": "Skybox", "Material": sky}]},
        {"name": "Environment", "components": [{"class": "EnvSpawner", "EnvironmentPrefab": surroundings}]},
        {"name": "Ground", "position": [0, -0.5, 10], "components": [
            {"class": "MeshRenderer", "Mesh": "ground"},
            {"class": "BoxCollider", "Size": [40, 1, 40]}]},
        {"name": "Barricade", "position": [0, 0, 2.5],
         "components": [{"class": "Barriers", "BarrierObj": "Barricade/Bars"}],
         "children": [{"name": "Bars", "components": [{"class": "MeshRenderer", "Mesh": "barricade"}]}]},
        {"name": "EnemiesManager", "components": [{"class": "EnemiesManager"}]},
        {"name": "ZombieTargets",
         "components": [{"class": "ZombieTargets", "AttackingPositions": attacking,
                         "TargetsContainer": "ZombieTargets/Places"}],
         "children": [{"name": "Places", "children": places}]},
        {"name": "ZombiesSpawner",
         "components": [{
             "class": "ZombiesSpawner",
             "TotalAmount": row["total"],
             "FrequencyLow": row["pause"][0], "FrequencyHigh": row["pause"][1],
             "LifespanLow": row["life"][0], "LifespanHigh": row["life"][1],
             "StartAmount": row["start"],
             "GiantOccurence": row["giant"],
             "StartPositions": "ZombiesSpawner/SpawnPoints",
             "StartPositionsClose": "ZombiesSpawner/StartPositions",
             "ZombiePrefab": ZOMBIE}],
         "children": [
             {"name": "SpawnPoints", "children": [
                 {"name": f"Spawn{i}", "position": point(x, z)} for i, (x, z) in enumerate(SPAWNS[row["spawns"]])]},
             {"name": "StartPositions", "children": [
                 {"name": f"Start{i}", "position": point(x, z)} for i, (x, z) in enumerate(STARTS[row["starts"]])]},
         ]},
    ]
    for i, (x, z) in enumerate(BARRELS[row["barrels"]]):
        objects.append({"template": BARREL, "name": f"Barrel{i}", "position": point(x, z)})
    return objects


def header(number, row):
    pause, life = row["pause"], row["life"]
    lines = [
        f"Level {number}, written by tools/make-levels.py from its table: change the numbers there.",
        f"{row['total']} zombies, {row['start']} of them standing near the player from the start; the rest come",
        f"every {pause[0]:g} to {pause[1]:g} s from the spawn points, with {life[0]:g} to {life[1]:g} life, "
        + (f"{row['giant']:g} of them giants." if row["giant"] else "none of them giants."),
        f"Places \"{row['places']}\", spawn points \"{row['spawns']}\", start positions \"{row['starts']}\", "
        f"dressing \"{row['dressing']}\", barrels \"{row['barrels']}\".",
    ]
    return "".join(f"// {line}\n" for line in lines)


def compact(value, indent=0, key=""):
    """JSON with small lists and objects on one line, like the hand-written files."""
    flat = json.dumps(value)
    if indent + len(key) + len(flat) <= 116 or not isinstance(value, (dict, list)):
        return flat
    pad = " " * (indent + 4)
    if isinstance(value, list):
        items = [pad + compact(v, indent + 4, ",") for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k) + ": " + compact(v, indent + 4, json.dumps(k) + ": ") for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "data", "scenes")
    os.makedirs(out, exist_ok=True)
    for number, row in enumerate(LEVELS, start=1):
        text = header(number, row) + compact({"objects": level_objects(number, row)}) + "\n"
        with open(os.path.join(out, f"level{number:02d}.json"), "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    main()
