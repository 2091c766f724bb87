#pragma once

// Brings in the level's zombies. On its first frame it announces how many the level holds and puts a
// start group at the start positions near the player (whatever the game state, so the group stands
// there before the player starts). During play it makes the rest one by one at the random spawn
// points, each after a pause drawn from [FrequencyLow, FrequencyHigh], some of them as giants. Two
// random spawns in a row never share a point: point 0 serves only in place of a repeat.
//
// Level data:
//   "TotalAmount" (int)        zombies made in the level, start group included; the announced count
//   "FrequencyLow", "FrequencyHigh" (float)   shortest and longest pause between random spawns, seconds
//   "LifespanLow", "LifespanHigh" (float)     least and most life of a zombie
//   "StartAmount" (int)        size of the start group; start positions beyond the last are not made
//   "GiantOccurence" (float)   chance from 0 to 1 that a random spawn becomes a giant
//   "StartPositions" (object)  its children are the random spawn points; at least two of them
//   "StartPositionsClose" (object)   its children are the start positions
//   "ZombiePrefab" (template)  the zombie, carrying a Zombie
//
// Every zombie made is traced ("zombie_spawned").

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/TemplateRef.h"

namespace holdout {

class Registry;
class SceneObject;

class ZombiesSpawner : public Component {
public:
    static void Register(Registry& registry);

    void OnFirstFrame() override;
    void OnFrame() override;

    int TotalAmount = 0;
    float FrequencyLow = 0.0f;
    float FrequencyHigh = 0.0f;
    float LifespanLow = 0.0f;
    float LifespanHigh = 0.0f;
    int StartAmount = 0;
    float GiantOccurence = 0.0f;
    Handle<SceneObject> StartPositions;
    Handle<SceneObject> StartPositionsClose;
    TemplateRef ZombiePrefab;

private:
    void SpawnStart(int index);
    void SpawnRandom();

    int _amount = 0;
    bool _init = false;
    double _lastSpawn = 0.0;
    float _realFrequency = 0.0f;
    int _lastSpawnIndex = 0;
};

}  // namespace holdout
