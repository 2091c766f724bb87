// Cost of resuming timed sequences: 10,000 live sequences that each loop on `co_await WaitFrame()`,
// resumed by World::Step() once per frame.
//
//   BM_ResumeSequences/<components>   World::Step() / 10,000, the sequences spread over <components>
//                                     components (one each, or all on one component)
//   BM_PlainResume                    the same coroutines resumed from a bare loop, for reference

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/Bars.h"
#include "bench/support/EmptyContent.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Sequence.h"
#include "platform/core/TaskScheduler.h"
#include "platform/core/World.h"
#include "platform/scene/Content.h"
#include "platform/scene/FileSource.h"

namespace {

using namespace holdout;

constexpr int SequenceCount = 10'000;
constexpr double BarNsPerResume = 100.0;

// A sequence that counts the frames it sees, for ever.
Sequence CountFrames(std::uint64_t& frames) {
    for (;;) {
        ++frames;
        co_await WaitFrame();
    }
}

class BenchWaiter : public Component {
public:
    void Start(int sequences) {
        for (int i = 0; i < sequences; ++i) StartSequence(CountFrames(frames));
    }
    std::uint64_t frames = 0;
};

void RegisterBenchClasses() {
    static const bool registered = [] {
        Log::SetEcho(false);
        Registry::Get().Add<BenchWaiter>("BenchWaiter");
        return true;
    }();
    (void)registered;
}

void BM_ResumeSequences(benchmark::State& state) {
    RegisterBenchClasses();
    const int components = static_cast<int>(state.range(0));
    std::unique_ptr<Content> content = bench::MakeEmptyContent();
    World world(*content);
    world.LoadSceneNow(0);
    std::vector<BenchWaiter*> waiters;
    for (int c = 0; c < components; ++c) {
        SceneObject& object = world.CreateObject("Waiter" + std::to_string(c));
        waiters.push_back(&object.AddComponent<BenchWaiter>());
        waiters.back()->Start(SequenceCount / components);
    }
    world.Step();
    if (world.Tasks().LiveSequenceCount() != SequenceCount) state.SkipWithError("sequences did not start");

    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) world.Step();
    const double spentNs =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();

    std::uint64_t frames = 0;
    for (const BenchWaiter* waiter : waiters) frames += waiter->frames;
    // Each sequence counted its first run, the warm-up frame and every timed frame.
    if (frames != static_cast<std::uint64_t>(state.iterations() + 2) * SequenceCount)
        state.SkipWithError("some sequences missed frames");

    const double resumes = static_cast<double>(state.iterations()) * SequenceCount;
    state.SetItemsProcessed(static_cast<std::int64_t>(resumes));
    // Shown as time per resume ("12ns"); the bar is 100ns.
    state.counters["per_resume"] =
        benchmark::Counter(resumes, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["bar_ns"] = BarNsPerResume;
    bench::HoldBar("resume_ns_" + std::to_string(components) + "_components", spentNs / resumes,
                   BarNsPerResume, "ns");
}

void BM_PlainResume(benchmark::State& state) {
    Time time;
    TaskScheduler scheduler(time);
    std::uint64_t frames = 0;
    std::vector<Sequence::HandleType> handles;
    for (int i = 0; i < SequenceCount; ++i) {
        Sequence::HandleType handle = CountFrames(frames).Release();
        handle.promise().scheduler = &scheduler;
        handle.resume();
        handles.push_back(handle);
    }
    for (auto _ : state) {
        ++time.frameCount;
        for (Sequence::HandleType handle : handles) handle.resume();
    }
    for (Sequence::HandleType handle : handles) handle.destroy();
    benchmark::DoNotOptimize(frames);

    const double resumes = static_cast<double>(state.iterations()) * SequenceCount;
    state.SetItemsProcessed(static_cast<std::int64_t>(resumes));
    state.counters["per_resume"] =
        benchmark::Counter(resumes, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_ResumeSequences)->Arg(SequenceCount)->Arg(1);
BENCHMARK(BM_PlainResume);

}  // namespace

BENCHMARK_BARS_MAIN();
