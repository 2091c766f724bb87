#pragma once

// A small arena for the zombie tests: GameManager, a Player with 100 life at the origin, EnemiesManager,
// a bonus pool of one icon, and two places in front of the origin, P0 (an attack place at (0, 0, 3))
// and P1 (a waiting place at (3, 0, 3)). The template "Zombie" is wired as the shipped one is, on a
// controller whose clips are named so that the zombie can tell them apart: "Rise" (before the first walk
// trigger), "Walk" (both walk triggers), "Attack" (both attack triggers, an Attack event at 0.5 s of each 1 s
// loop), "Stand" (Idle), "Hit" (0.2 s, HitAnimationDone at its end) and "Death" (every death trigger).

#include <string>

#include "tests/support/TestWorld.h"

namespace holdout::test {

inline TestWorld::Files ZombieArenaFiles(const std::string& extraObjects = "") {
    TestWorld::Files files;
    files["animation/TestZombie.json"] = R"({
        "parameters": [
            {"name": "Walk2", "type": "trigger"}, {"name": "Walk5", "type": "trigger"},
            {"name": "Attack1", "type": "trigger"}, {"name": "Attack2", "type": "trigger"},
            {"name": "Idle", "type": "trigger"}, {"name": "Hit", "type": "trigger"},
            {"name": "Death1", "type": "trigger"}, {"name": "Death2", "type": "trigger"},
            {"name": "Death3", "type": "trigger"}, {"name": "DeathExplosion1", "type": "trigger"},
            {"name": "DeathExplosion2", "type": "trigger"}, {"name": "Offset", "type": "float"}
        ],
        "clips": [
            {"name": "Rise", "length": 1, "loop": true},
            {"name": "Walk", "length": 1, "loop": true},
            {"name": "Attack", "length": 1, "loop": true, "events": [{"time": 0.5, "method": "Attack"}]},
            {"name": "Stand", "length": 1, "loop": true},
            {"name": "Hit", "length": 0.2, "events": [{"time": 0.2, "method": "HitAnimationDone"}]},
            {"name": "Death", "length": 1}
        ],
        "layers": [{"name": "Base", "default": "Rise", "states": [
            {"name": "Rise", "clip": "Rise"}, {"name": "Walk", "clip": "Walk"},
            {"name": "Attack", "clip": "Attack"}, {"name": "Stand", "clip": "Stand"},
            {"name": "Hit", "clip": "Hit"}, {"name": "Death", "clip": "Death"}
        ], "anyState": [
            {"to": "Walk", "conditions": [{"parameter": "Walk2"}]},
            {"to": "Walk", "conditions": [{"parameter": "Walk5"}]},
            {"to": "Attack", "conditions": [{"parameter": "Attack1"}]},
            {"to": "Attack", "conditions": [{"parameter": "Attack2"}]},
            {"to": "Stand", "conditions": [{"parameter": "Idle"}]},
            {"to": "Hit", "conditions": [{"parameter": "Hit"}]},
            {"to": "Death", "toSelf": false, "conditions": [{"parameter": "Death1"}]},
            {"to": "Death", "toSelf": false, "conditions": [{"parameter": "Death2"}]},
            {"to": "Death", "toSelf": false, "conditions": [{"parameter": "Death3"}]},
            {"to": "Death", "toSelf": false, "conditions": [{"parameter": "DeathExplosion1"}]},
            {"to": "Death", "toSelf": false, "conditions": [{"parameter": "DeathExplosion2"}]}
        ]}]
    })";
    files["templates/Zombie.json"] = R"({"root": {
        "name": "Zombie",
        "components": [
            {"class": "Zombie", "Anim": "Zombie/Model", "RootCharacter": "Zombie/Model", "DamagePerAttack": 4,
             "DamagePerAttackGiant": 9, "ShootableSelf": "Zombie/Model", "PointsNormal": 10, "PointsGiant": 25}
        ],
        "children": [{
            "name": "Model", "tag": "Zombie", "layer": 6,
            "components": [
                {"class": "Animator", "Controller": "TestZombie"},
                {"class": "CapsuleCollider", "Center": [0, 1, 0], "Radius": 0.4, "Height": 1.8},
                {"class": "ZombieAnimationTrigger", "ZombieObject": "Zombie", "ZombieShootable": "Zombie/Model"},
                {"class": "ShootableParent", "Lifespan": 10,
                 "OnDamageEvent": [{"target": "Zombie", "class": "Zombie", "method": "Damage"}],
                 "OnDeadEvent": [{"target": "Zombie", "class": "Zombie", "method": "Dead"}],
                 "OnExplosiveDeathEvent": [{"target": "Zombie", "class": "Zombie", "method": "DeadExplosion"}]}
            ]
        }]
    }})";
    files["scenes/main.json"] = R"({"objects": [
        {"name": "Game", "components": [{"class": "GameManager"}]},
        {"name": "Player", "components": [{"class": "Player"}, {"class": "ShootableParent", "Lifespan": 100}]},
        {"name": "Enemies", "components": [{"class": "EnemiesManager"}]},
        {"name": "Icons", "components": [{"class": "CollectibleFXManager", "BonusContainer": "Icons/Bonus"}],
         "children": [{"name": "Bonus", "children": [
             {"name": "Icon", "active": false, "components": [{"class": "CollectibleFX"}]}]}]},
        {"name": "Targets", "components": [{"class": "ZombieTargets", "AttackingPositions": 1, "TargetsContainer": "Places"}]},
        {"name": "Places", "children": [
            {"name": "P0", "position": [0, 0, 3], "components": [{"class": "ZombieTarget"}]},
            {"name": "P1", "position": [3, 0, 3], "components": [{"class": "ZombieTarget"}]}
        ]})" + extraObjects + R"(
    ]})";
    return files;
}

}  // namespace holdout::test
