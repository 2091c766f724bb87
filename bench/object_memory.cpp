// Memory of one scene object with its transform and no components, beyond its name's text (the name is
// short enough for the string's inline buffer): sizeof(SceneObject), the heap bytes that creating one
// allocates besides the object's own block, and its slot in the handle table. The global allocation
// functions of this program are replaced to count every heap byte.
//
//   BM_DetachedObject   std::make_unique<SceneObject>("Crate"), then freed
//   BM_LiveObjects      10,000 objects made with World::CreateObject in a running scene; heap bytes
//                       still held per object once they are made, then destroyed with the clock stopped

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "bench/support/Bars.h"
#include "bench/support/EmptyContent.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/scene/Content.h"
#include "platform/scene/FileSource.h"

// ---- Counting allocator -------------------------------------------------------------------------------
// Each block carries its size in a header, so that unsized deletes can be counted too. The header keeps
// the alignment that operator new promises.

namespace {

struct HeapCount {
    std::uint64_t allocations = 0;
    std::uint64_t allocatedBytes = 0;
    std::int64_t liveBytes = 0;
};

HeapCount heap;

constexpr std::size_t HeaderSize = alignof(std::max_align_t);

void* CountedAllocate(std::size_t size) {
    void* block = std::malloc(size + HeaderSize);
    if (!block) throw std::bad_alloc();
    *static_cast<std::size_t*>(block) = size;
    ++heap.allocations;
    heap.allocatedBytes += size;
    heap.liveBytes += static_cast<std::int64_t>(size);
    return static_cast<char*>(block) + HeaderSize;
}

void CountedFree(void* pointer) noexcept {
    if (!pointer) return;
    void* block = static_cast<char*>(pointer) - HeaderSize;
    heap.liveBytes -= static_cast<std::int64_t>(*static_cast<std::size_t*>(block));
    std::free(block);
}

}  // namespace

void* operator new(std::size_t size) {
    return CountedAllocate(size);
}
void* operator new[](std::size_t size) {
    return CountedAllocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return CountedAllocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return CountedAllocate(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* pointer) noexcept {
    CountedFree(pointer);
}
void operator delete[](void* pointer) noexcept {
    CountedFree(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept {
    CountedFree(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
    CountedFree(pointer);
}
void operator delete(void* pointer, const std::nothrow_t&) noexcept {
    CountedFree(pointer);
}
void operator delete[](void* pointer, const std::nothrow_t&) noexcept {
    CountedFree(pointer);
}

// ---- Benchmarks -------------------------------------------------------------------------------------

namespace {

using namespace holdout;

constexpr double BarBytes = 256.0;
constexpr int LiveObjectCount = 10'000;
constexpr const char* ShortName = "Crate";

static_assert(sizeof("Crate") - 1 < sizeof(std::string), "the name must fit the string's inline buffer");

void BM_DetachedObject(benchmark::State& state) {
    // A freed handle slot is waiting, as in a running game, so the table does not grow for this one.
    std::make_unique<SceneObject>(ShortName).reset();
    std::string name = ShortName;
    const HeapCount before = heap;
    auto probe = std::make_unique<SceneObject>(name);
    const HeapCount after = heap;
    const double blocks = static_cast<double>(after.allocations - before.allocations);
    const double allocated = static_cast<double>(after.allocatedBytes - before.allocatedBytes);
    const double extra = allocated - static_cast<double>(sizeof(SceneObject));
    probe.reset();

    for (auto _ : state) {
        auto object = std::make_unique<SceneObject>(name);
        benchmark::DoNotOptimize(object.get());
    }

    const double slot = static_cast<double>(sizeof(HandleSlot));
    state.counters["sizeof_SceneObject"] = static_cast<double>(sizeof(SceneObject));
    state.counters["sizeof_Transform"] = static_cast<double>(sizeof(Transform));
    state.counters["heap_blocks"] = blocks;
    state.counters["heap_bytes_beyond_object"] = extra;
    state.counters["handle_slot_bytes"] = slot;
    state.counters["bytes_per_object"] = static_cast<double>(sizeof(SceneObject)) + extra + slot;
    state.counters["bar_bytes"] = BarBytes;
    bench::HoldBar("detached_object_bytes", static_cast<double>(sizeof(SceneObject)) + extra + slot, BarBytes,
                   "B");
}

void BM_LiveObjects(benchmark::State& state) {
    Log::SetEcho(false);
    std::unique_ptr<Content> content = bench::MakeEmptyContent();
    World world(*content);
    world.LoadSceneNow(0);
    world.Step();
    std::vector<SceneObject*> objects;
    objects.reserve(LiveObjectCount);
    double heldPerObject = 0.0;
    double heldPerObjectFirstRound = -1.0;
    const std::string name = ShortName;

    for (auto _ : state) {
        const std::int64_t before = heap.liveBytes;
        for (int i = 0; i < LiveObjectCount; ++i) objects.push_back(&world.CreateObject(name));
        const std::int64_t after = heap.liveBytes;
        state.PauseTiming();
        heldPerObject = static_cast<double>(after - before) / LiveObjectCount;
        if (heldPerObjectFirstRound < 0.0) heldPerObjectFirstRound = heldPerObject;
        for (SceneObject* object : objects) world.Destroy(*object);
        objects.clear();
        world.Step();
        state.ResumeTiming();
    }

    state.SetItemsProcessed(state.iterations() * LiveObjectCount);
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * LiveObjectCount,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // The object's own block, plus on a new world's first round its share of the growth of the scene's
    // root list (and of the handle table, which is process-wide and has mostly grown by then); later
    // rounds reuse both.
    state.counters["heap_bytes_held_per_object"] = heldPerObject;
    state.counters["heap_bytes_held_per_object_first_round"] = heldPerObjectFirstRound;
    state.counters["bar_bytes"] = BarBytes;
    bench::HoldBar("live_object_heap_bytes", heldPerObject, BarBytes, "B");
}

BENCHMARK(BM_DetachedObject);
BENCHMARK(BM_LiveObjects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_BARS_MAIN();
