// A horde in play: N zombies copied from the shipped template (its animator on the shipped controller
// and clips, its three looks of skinned meshes, its capsule on layer 6 and its animation relay) in an
// arena on the shipped first level with the player's rig. Zombies walk to places in front of the
// player, hold them, strike from the attack places (the player's life is protected) or stand at the
// waiting ones; those without a place stand at their spawn point and keep asking for one. Every frame
// the aim ray sweeps the arena and the zombie it meets flinches and glows under a harmless hit, and
// about one zombie in 600 is shot dead (its death clip plays, it is removed two seconds later) and a
// new one, sometimes a giant, rises at a spawn point, so that N stay alive.
//
// The arena grows with N as levels spread their zombies: 16 + N/50 places on rows of a fan in front
// of the player (half of them attack places), and one spawn point per 6 zombies on a fan further out,
// about one zombie per 6 square units; a spawn point hands out spots within a unit of itself.
//
//   BM_Horde/<N>/<frames>   N = 100, 1,000, 10,000: "ns/zombie-frame" over <frames> timed frames after
//                           10 s of play; "cold ns/zombie-frame" over the first 60 frames of the new
//                           world (the processor's caches were flushed before it was made)
//   BM_HordeTeardown/10000  leaving the level with a horde of 10,000 in play for the start scene: every
//                           zombie, alive or dying, is destroyed with the level. The start scene's
//                           files were read before, as in play, where the game opens on that scene
//                           before any level: the switch destroys the level and builds the start scene
//                           from what is already read. Three hordes are built and left one after
//                           another; "teardown_ms" is the median of the three switches, so that one
//                           switch slowed by another program on the machine does not decide the bar.
//
// Each run builds its own world from the data on disk, so no run leans on what another left warm.
// Memory is the process's peak resident size from just before the 10,000 world is made to the end of
// its run ("peak MiB"), the kernel's high-water mark being reset first.
//
// Bars: at most 300 ns per zombie-frame at 1,000 ("horde_1000_ns"); the 10,000 frame at most 11 times
// the 1,000 one ("horde_10000_over_1000"); teardown of 10,000 under 50 ms ("horde_teardown_10000_ms");
// peak memory at 10,000 under 150 MiB ("horde_10000_peak_mib").

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <limits>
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
#include "platform/core/Random.h"
#include "platform/core/Ray.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Content.h"

namespace {

using namespace holdout;
using Clock = std::chrono::steady_clock;

constexpr int FirstLevel = 1;
constexpr int ZombieLayer = 6;
constexpr int SettleFrames = 600;
constexpr int ColdFrames = 60;
constexpr double KillsPerZombieFrame = 1.0 / 600.0;
constexpr float ZombieLife = 10.0f;
constexpr float GiantChance = 0.1f;
constexpr float FanHalfAngle = 1.2f;
constexpr float SpawnRadius = 15.0f;
constexpr float SquareUnitsPerZombie = 6.0f;

constexpr double BarNs1000 = 300.0;
constexpr double BarGrowth = 11.0;
constexpr double BarTeardownMs = 50.0;
constexpr double BarPeakMiB = 150.0;

// The process's peak resident size since the last ResetPeakResident, from /proc/self/status.
double PeakResidentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return std::numeric_limits<double>::infinity();
}

void ResetPeakResident() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Writes over a buffer larger than the processor's caches and gives it back, so that what follows
// starts cold and the buffer stays out of the peak memory measured after ResetPeakResident.
void FlushCaches() {
    std::vector<char> buffer(64u << 20);
    for (std::size_t i = 0; i < buffer.size(); i += 64) buffer[i] = static_cast<char>(i);
    benchmark::DoNotOptimize(buffer.data());
}

class Horde {
public:
    explicit Horde(int count) : _count(count), _world(_game.GetContent()), _random(7) {
        _world.LoadSceneNow(FirstLevel);
        // The managers' first frame opens the saved level again.
        _world.Step();
        _world.Step();
        // The level's own spawner stops here: the horde is the benchmark's alone.
        std::vector<ZombiesSpawner*> spawners;
        _world.FindComponents(spawners);
        for (ZombiesSpawner* spawner : spawners) spawner->SetEnabled(false);
        BuildArena();
        _world.Instantiate(_game.GetContent().GetTemplate("PlayerRig"));
        _zombies.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) _zombies.push_back(Spawn());
        _physics = _world.GetSystem<Physics>();
        _world.Step();
        // Deaths and replacements keep the count: the level is never won.
        EnemiesManager::Instance()->SetEnemies(std::numeric_limits<int>::max() / 2);
        Player::Instance()->Object().GetComponent<ShootableParent>()->Protect();
        GameManager::Instance()->StartLevel();
    }

    void Frame() {
        Fire();
        _kills += KillsPerZombieFrame * _count;
        while (_kills >= 1.0) {
            _kills -= 1.0;
            KillOne();
        }
        _world.Step();
    }

    World& GetWorld() { return _world; }

    int HeldPlaces() const {
        int held = 0;
        for (const ZombieTarget* place : _places) held += place->IsOccupied() ? 1 : 0;
        return held;
    }

private:
    void BuildArena() {
        const int places = 16 + _count / 50;
        SceneObject& container = _world.CreateObject("Places");
        for (int i = 0; i < places; ++i) {
            // Rows of 16 on a fan, the nearest row 4 units out.
            SceneObject& place = _world.CreateObject("Place", &container);
            const float angle = (static_cast<float>(i % 16) - 7.5f) / 7.5f * FanHalfAngle;
            const float radius = 4.0f + 1.5f * static_cast<float>(i / 16);
            place.GetTransform().SetPosition({radius * std::sin(angle), 0.0f, radius * std::cos(angle)});
            _places.push_back(&place.AddComponent<ZombieTarget>());
        }
        ZombieTargets& targets = *ZombieTargets::Instance();
        targets.AttackingPositions = places / 2;
        targets.TargetsContainer = &container;
        // Spawn points fill the fan from SpawnRadius out, evenly by area.
        const int points = 1 + _count / 6;
        const float outer2 =
            SpawnRadius * SpawnRadius + SquareUnitsPerZombie * static_cast<float>(_count) / FanHalfAngle;
        for (int i = 0; i < points; ++i) {
            const float radius = std::sqrt(_random.Range(SpawnRadius * SpawnRadius, outer2));
            const float angle = _random.Range(-FanHalfAngle, FanHalfAngle);
            _spawnPoints.push_back({radius * std::sin(angle), 0.0f, radius * std::cos(angle)});
        }
        _zombieTemplate = &_game.GetContent().GetTemplate("Zombie");
    }

    ShootableParent* Spawn() {
        const glm::vec3 point =
            _spawnPoints[static_cast<std::size_t>(_random.Range(0, static_cast<int>(_spawnPoints.size())))];
        const glm::vec3 spot =
            point + glm::vec3(_random.Range(-1.0f, 1.0f), 0.0f, _random.Range(-1.0f, 1.0f));
        SceneObject& copy = _world.Instantiate(*_zombieTemplate, spot, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        Zombie& zombie = *copy.GetComponent<Zombie>();
        zombie.SetLifeSpan(ZombieLife);
        zombie.RiseFromGround();
        if (_random.Range(0.0f, 1.0f) < GiantChance) zombie.MakeGiant();
        return zombie.ShootableSelf.Get();
    }

    // The aim ray sweeps the fan; whatever zombie it meets takes a hit that costs no life.
    void Fire() {
        ++_frames;
        const float yaw = FanHalfAngle * std::sin(static_cast<float>(_frames) * 0.013f);
        const Ray ray({0.0f, 1.2f, 0.0f}, {std::sin(yaw), 0.0f, std::cos(yaw)});
        RaycastHit hit;
        if (!_physics->Raycast(ray, std::numeric_limits<float>::infinity(), 1u << ZombieLayer, hit)) return;
        if (ShootableParent* life = hit.body ? hit.body->GetComponent<ShootableParent>() : nullptr)
            life->TakeDamage(0.0f);
    }

    void KillOne() {
        const auto slot = static_cast<std::size_t>(_random.Range(0, _count));
        _zombies[slot]->TakeDamage(1e6f);
        _zombies[slot] = Spawn();
    }

    int _count;
    bench::ShippedGame _game;
    World _world;
    Random _random;
    Physics* _physics = nullptr;
    const Template* _zombieTemplate = nullptr;
    std::vector<ZombieTarget*> _places;
    std::vector<glm::vec3> _spawnPoints;
    // The living zombies' lives; a killed one's slot takes its replacement.
    std::vector<ShootableParent*> _zombies;
    double _kills = 0.0;
    long long _frames = 0;
};

void BM_Horde(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    FlushCaches();
    ResetPeakResident();
    Horde horde(count);
    const auto coldStart = Clock::now();
    for (int i = 0; i < ColdFrames; ++i) horde.Frame();
    const double coldNs = std::chrono::duration<double, std::nano>(Clock::now() - coldStart).count();
    for (int i = ColdFrames; i < SettleFrames; ++i) horde.Frame();

    const auto frames = static_cast<int>(state.range(1));
    Clock::duration total{};
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int i = 0; i < frames; ++i) horde.Frame();
        total = Clock::now() - start;
    }
    const double ns = std::chrono::duration<double, std::nano>(total).count() / frames / count;
    state.counters["ns/zombie-frame"] = ns;
    state.counters["cold ns/zombie-frame"] = coldNs / ColdFrames / count;
    state.counters["held places"] = horde.HeldPlaces();
    state.counters["peak MiB"] = PeakResidentMiB();
    bench::Figures()["horde_ns_" + std::to_string(count)] = ns;
    if (count == 1'000) bench::HoldBar("horde_1000_ns", ns, BarNs1000, "ns");
    if (count == 10'000) {
        if (const double* small = bench::FindFigure("horde_ns_1000"))
            bench::HoldBar("horde_10000_over_1000", ns * 10'000 / (*small * 1'000), BarGrowth, "x");
        else
            state.SkipWithError("run with 1,000 zombies too: the bar holds 10,000 against it");
        bench::HoldBar("horde_10000_peak_mib", state.counters["peak MiB"], BarPeakMiB, "MiB");
    }
}
BENCHMARK(BM_Horde)
    ->Args({100, 6'000})
    ->Args({1'000, 1'200})
    ->Args({10'000, 200})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_HordeTeardown(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<double> ms;
    for (auto _ : state) {
        Horde horde(count);
        horde.GetWorld().GetContent().Scene(0);
        for (int i = 0; i < 120; ++i) horde.Frame();
        const auto start = Clock::now();
        horde.GetWorld().LoadSceneNow(0);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1e3);
    }
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    state.counters["teardown_ms"] = median;
    state.counters["fastest_ms"] = ms.front();
    state.counters["slowest_ms"] = ms.back();
    if (count == 10'000) bench::HoldBar("horde_teardown_10000_ms", median, BarTeardownMs, "ms");
}
BENCHMARK(BM_HordeTeardown)->Arg(10'000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_BARS_MAIN();
