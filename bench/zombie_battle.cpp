// Frames of a battle with the shipped zombie template (the level's own spawner stopped): zombies walking up,
// holding the attack and waiting places, striking the player's rig from their attack clips, and one zombie a
// frame flinching and glowing under a harmless hit. The player's life is protected, so the battle neither
// ends nor spawns or removes anything while it is timed.
//
//   BM_ZombieBattle/<N>   N zombies over 16 places (8 attack places 4 units out, 8 waiting ones at 6); the
//                         rest stand without a place and keep asking for one. 900 untimed frames let
//                         them arrive.
//
// Counters: "allocs/frame" (every operator new in the timed frames), "ns/zombie-frame", "held places"
// (at the end, to show the battle is on).
// Bar: a battle frame allocates nothing ("bar battle_allocations": the most any run made in its timed
// frames).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "bench/support/Bars.h"
#include "bench/support/ShippedGame.h"
#include "game/enemies/EnemiesManager.h"
#include "game/enemies/ShootableParent.h"
#include "game/enemies/Zombie.h"
#include "game/enemies/ZombieTarget.h"
#include "game/enemies/ZombieTargets.h"
#include "game/enemies/ZombiesSpawner.h"
#include "game/flow/GameManager.h"
#include "game/player/Player.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/scene/Content.h"

namespace {

using namespace holdout;

constexpr int FirstLevel = 1;
constexpr int Places = 16;
constexpr int AttackPlaces = 8;
constexpr int SettleFrames = 900;

long long worstAllocations = 0;

// The shipped first level with its managers brings the game state, the enemy count and the places'
// owner; the battle puts its own ring of places, the player's rig and the zombies in it.
void BuildArena(World& world, const Content& content, int zombies) {
    SceneObject& container = world.CreateObject("Places");
    for (int i = 0; i < Places; ++i) {
        SceneObject& place = world.CreateObject("Place", &container);
        const float angle = (static_cast<float>(i) - Places / 2.0f) * 0.15f;
        const float radius = i < AttackPlaces ? 4.0f : 6.0f;
        place.GetTransform().SetPosition({radius * std::sin(angle), 0.0f, radius * std::cos(angle)});
        place.AddComponent<ZombieTarget>();
    }
    ZombieTargets& targets = *ZombieTargets::Instance();
    targets.AttackingPositions = AttackPlaces;
    targets.TargetsContainer = &container;
    world.Instantiate(content.GetTemplate("PlayerRig"));
    for (int i = 0; i < zombies; ++i) {
        const float angle = static_cast<float>(i) * 0.37f;
        const float radius = 14.0f + static_cast<float>(i % 7);
        world.Instantiate(content.GetTemplate("Zombie"),
                          glm::vec3(radius * std::sin(angle), 0.0f, radius * std::abs(std::cos(angle))),
                          glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

void BM_ZombieBattle(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    bench::ShippedGame game;
    World world(game.GetContent());
    world.LoadSceneNow(FirstLevel);
    // The managers' first frame opens the saved level again.
    world.Step();
    world.Step();
    // The level's own spawner stops here: the battle's zombies are the benchmark's alone.
    std::vector<ZombiesSpawner*> spawners;
    world.FindComponents(spawners);
    for (ZombiesSpawner* spawner : spawners) spawner->SetEnabled(false);
    BuildArena(world, game.GetContent(), count);
    world.Step();
    EnemiesManager::Instance()->SetEnemies(count);
    Player::Instance()->Object().GetComponent<ShootableParent>()->Protect();
    GameManager::Instance()->StartLevel();
    for (int i = 0; i < SettleFrames; ++i) world.Step();

    std::vector<ShootableParent*> lives;
    std::vector<Zombie*> zombies;
    world.FindComponents(zombies);
    for (Zombie* zombie : zombies) lives.push_back(zombie->ShootableSelf.Get());

    const long long before = bench::AllocationCount().load();
    std::size_t next = 0;
    long long frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // A hit that takes no life: the hit reaction and the glow, and no death.
        lives[next]->TakeDamage(0.0f);
        next = (next + 1) % lives.size();
        world.Step();
        ++frames;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long long made = bench::AllocationCount().load() - before;
    const double perFrame = frames ? static_cast<double>(made) / static_cast<double>(frames) : 0.0;
    state.counters["allocs/frame"] = perFrame;
    state.counters["ns/zombie-frame"] =
        frames ? seconds * 1e9 / static_cast<double>(frames) / static_cast<double>(count) : 0.0;
    std::vector<ZombieTarget*> places;
    world.FindComponents(places);
    int held = 0;
    for (const ZombieTarget* place : places) held += place->IsOccupied() ? 1 : 0;
    state.counters["held places"] = held;
    if (made > worstAllocations) worstAllocations = made;
    bench::HoldBar("battle_allocations", static_cast<double>(worstAllocations), 0.0, "allocations");
}
BENCHMARK(BM_ZombieBattle)->Arg(16)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_BARS_MAIN();
