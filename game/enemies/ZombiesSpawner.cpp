/*
 * Brings zombies into the level: a starting group on the first frame, then one at a time at random
 * intervals during Play. Both paths copy ZombiePrefab, set the copy's life before its first frame
 * and count it in _amount. That count only grows here, so deaths make no room for further random
 * spawns once TotalAmount is reached.
 */
#include "game/enemies/ZombiesSpawner.h"

#include <glm/vec3.hpp>

#include "game/enemies/EnemiesManager.h"
#include "game/enemies/ShootableParent.h"
#include "game/enemies/Zombie.h"
#include "game/enemies/ZombieTarget.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameState.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace holdout {

namespace {

// Reads Lifespan from the zombie, so it has to be called after MakeGiant for a giant's own life to
// be traced.
void TraceSpawn(const Zombie& zombie, bool giant) {
    if (!Trace::IsOpen()) return;
    const glm::vec3 position = zombie.GetTransform().GetPosition();
    const ShootableParent* life = zombie.ShootableSelf.Get();
    Trace::Write("zombie_spawned", {{"x", position.x},
                                    {"y", position.y},
                                    {"z", position.z},
                                    {"giant", giant},
                                    {"life", life ? life->Lifespan : 0.0f}});
}

}  // namespace

void ZombiesSpawner::Register(Registry& registry) {
    using S = ZombiesSpawner;
    registry.Add<S>("ZombiesSpawner")
        .Field<&S::TotalAmount>("TotalAmount")
        .Field<&S::FrequencyLow>("FrequencyLow")
        .Field<&S::FrequencyHigh>("FrequencyHigh")
        .Field<&S::LifespanLow>("LifespanLow")
        .Field<&S::LifespanHigh>("LifespanHigh")
        .Field<&S::StartAmount>("StartAmount")
        .Field<&S::GiantOccurence>("GiantOccurence")
        .Field<&S::StartPositions>("StartPositions")
        .Field<&S::StartPositionsClose>("StartPositionsClose")
        .Field<&S::ZombiePrefab>("ZombiePrefab");
}

void ZombiesSpawner::OnFirstFrame() {
    if (EnemiesManager* enemies = EnemiesManager::Instance()) enemies->SetEnemies(TotalAmount);
    for (int i = 0; i < StartAmount; ++i) SpawnStart(i);
    _realFrequency = GetWorld().GetRandom().Range(FrequencyLow, FrequencyHigh);
}

void ZombiesSpawner::OnFrame() {
    const GameManager* game = GameManager::Instance();
    if (!game || game->GetCurrentGameState() != GameState::Play) return;
    const double now = GetTime().time;
    // The clock starts on the first playing frame, so time spent before Play does not count and
    // the first random spawn waits a full interval.
    if (!_init) {
        _lastSpawn = now;
        _init = true;
    }
    // Despite its name, _realFrequency is a gap in time and not a rate: with a last spawn at 10
    // and a value of 3, the next is due on the first frame after 13.
    if (now > _lastSpawn + _realFrequency) SpawnRandom();
}

void ZombiesSpawner::SpawnStart(int index) {
    const SceneObject* positions = StartPositionsClose.Get();
    // A StartAmount larger than the number of close positions is harmless: the extra indices place
    // nothing and are not counted.
    if (!positions || index >= static_cast<int>(positions->ChildCount())) return;
    World& world = GetWorld();
    Random& random = world.GetRandom();
    const glm::vec3 point =
        positions->Children()[static_cast<std::size_t>(index)]->GetTransform().GetPosition();
    // Whole-number draws, so the shift from the marked point is in whole units; the height is
    // kept.
    const int dx = random.Range(-1, 1);
    const int dz = random.Range(-1, 1);
    const float heading = random.Range(0.0f, 360.0f);
    SceneObject& copy = world.Instantiate(
        *ZombiePrefab.Get(), point + glm::vec3(static_cast<float>(dx), 0.0f, static_cast<float>(dz)),
        Transform::QuatFromEuler(glm::vec3(0.0f, heading, 0.0f)));
    Zombie& zombie = *copy.GetComponent<Zombie>();
    zombie.SetLifeSpan(random.Range(LifespanLow, LifespanHigh));
    ++_amount;
    TraceSpawn(zombie, false);
}

void ZombiesSpawner::SpawnRandom() {
    if (_amount >= TotalAmount) return;
    World& world = GetWorld();
    Random& random = world.GetRandom();
    const SceneObject& points = *StartPositions.Get();
    // The draw starts at 1, so point 0 is used only in place of a repeat. After a spawn at 3,
    // drawing 3 again gives 0, and no point serves twice in a row.
    int point = random.Range(1, static_cast<int>(points.ChildCount()));
    if (point == _lastSpawnIndex) point = 0;
    const glm::vec3 position =
        points.Children()[static_cast<std::size_t>(point)]->GetTransform().GetPosition();
    SceneObject& copy = world.Instantiate(*ZombiePrefab.Get(), position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    Zombie& zombie = *copy.GetComponent<Zombie>();
    zombie.SetLifeSpan(random.Range(LifespanLow, LifespanHigh));
    zombie.RiseFromGround();
    // GiantOccurence is a chance from 0 to 1: 0 gives no giants, 0.1 about one in ten. MakeGiant
    // then replaces the life drawn above.
    const bool giant = random.Range(0.0f, 1.0f) < GiantOccurence;
    if (giant) zombie.MakeGiant();
    ++_amount;
    // A new gap is drawn for every spawn, so the rhythm stays irregular.
    _realFrequency = random.Range(FrequencyLow, FrequencyHigh);
    _lastSpawnIndex = point;
    _lastSpawn = GetTime().time;
    TraceSpawn(zombie, giant);
}

}  // namespace holdout
