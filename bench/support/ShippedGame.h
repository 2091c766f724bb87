#pragma once

// The shipped game for frame benchmarks: the source tree's data/, an in-memory save store, the log
// kept quiet, and a timed loop of world frames that counts the allocations made in it. Like
// CountingNew.h, which it brings in, include it in exactly one source file of a benchmark program.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/Bars.h"
#include "bench/support/CountingNew.h"
#include "game/GameClasses.h"
#include "platform/PlatformClasses.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/scene/Content.h"
#include "platform/scene/FileSource.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PersistentStore.h"

namespace holdout::bench {

class ShippedGame {
public:
    ShippedGame() {
        static const bool registered = [] {
            RegisterPlatformClasses(Registry::Get());
            RegisterGameClasses(Registry::Get());
            return true;
        }();
        (void)registered;
        Log::SetEcho(false);
        PersistentStore::Install(&_store);
    }
    ~ShippedGame() {
        PersistentStore::Install(nullptr);
        Log::SetEcho(true);
    }
    ShippedGame(const ShippedGame&) = delete;
    ShippedGame& operator=(const ShippedGame&) = delete;

    MemoryStore& Store() { return _store; }
    Content& GetContent() { return _content; }

private:
    MemoryStore _store;
    Content _content{std::make_unique<DirectorySource>(HOLDOUT_SOURCE_DATA_DIR)};
};

// Steps `settleFrames` frames untimed, then one frame per benchmark iteration. Counters: "allocs/frame"
// (every operator new made during the timed frames) and "settle frames". With `allocationBar`, the
// allocations of the timed frames are held to a bar of none under that name.
inline void TimeFrames(benchmark::State& state, World& world, int settleFrames,
                       const char* allocationBar = nullptr) {
    for (int i = 0; i < settleFrames; ++i) world.Step();
    const long long before = AllocationCount().load();
    long long frames = 0;
    for (auto _ : state) {
        world.Step();
        ++frames;
    }
    const long long made = AllocationCount().load() - before;
    state.counters["allocs/frame"] = frames ? static_cast<double>(made) / static_cast<double>(frames) : 0;
    state.counters["settle frames"] = settleFrames;
    if (allocationBar) HoldBar(allocationBar, static_cast<double>(made), 0.0, "allocations");
}

}  // namespace holdout::bench
