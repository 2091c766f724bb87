// Cost of reading a scene: a generated 500-object scene (a pose and two components per object, each
// component with a few fields and one reference to another object), parsed as JSON alone and read in
// full by the level reader. The reader's own work is the full read minus the parse.
//
//   BM_ParseOnly/<layout>          nlohmann::json::parse of the text (comments allowed, as the reader
//                                  parses), document freed
//   BM_ReadScene/<layout>          Content::Scene on a new Content: read, parse, objects, references
//   BM_ReadVersusParse/<layout>/<objects>
//                                  both, interleaved in one run; "own_over_parse" = (read - parse) / parse
//
// <layout> 0: all objects at the root. 1: root groups of 20 objects each (500 objects: 25 groups, 525
// objects in all), references by path through the group. The scene has 500 objects unless <objects>
// says otherwise; the 1000-object run shows how the reader's own work grows with a scene's root count.

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "bench/support/Bars.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/Content.h"
#include "platform/scene/FileSource.h"
#include "platform/scene/Template.h"

namespace {

using namespace holdout;

constexpr int SceneObjects = 500;
constexpr int GroupSize = 20;
constexpr const char* ScenePath = "scenes/main.json";

class BenchBody : public Component {
public:
    float Mass = 1.0f;
    float Drag = 0.0f;
    bool Kinematic = false;
    Handle<SceneObject> Follow;
};

class BenchSpawner : public Component {
public:
    int Count = 1;
    float Interval = 1.0f;
    std::string Label;
    Handle<BenchBody> Body;
};

void RegisterBenchClasses() {
    static const bool registered = [] {
        Log::SetEcho(false);
        Registry& registry = Registry::Get();
        registry.Add<BenchBody>("BenchBody")
            .Field<&BenchBody::Mass>("Mass")
            .Field<&BenchBody::Drag>("Drag")
            .Field<&BenchBody::Kinematic>("Kinematic")
            .Field<&BenchBody::Follow>("Follow");
        registry.Add<BenchSpawner>("BenchSpawner")
            .Field<&BenchSpawner::Count>("Count")
            .Field<&BenchSpawner::Interval>("Interval")
            .Field<&BenchSpawner::Label>("Label")
            .Field<&BenchSpawner::Body>("Body");
        return true;
    }();
    (void)registered;
}

std::string Number(double value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text += '0';
    return text;
}

// The scene text. Object i follows object i + 1 and its spawner uses the body of object i + 7.
std::string SceneJson(bool grouped, int count) {
    auto path = [grouped, count](int i) {
        const int target = i % count;
        const std::string name = "Crate" + std::to_string(target);
        return grouped ? "Group" + std::to_string(target / GroupSize) + "/" + name : name;
    };
    auto object = [&](int i) {
        const double x = (i % 25) * 2.0;
        const double z = (i / 25) * 2.0;
        return R"({"name": "Crate)" + std::to_string(i) + R"(", "position": [)" + Number(x) + ", 0.5, " +
               Number(z) + R"(], "rotation": [0, )" + Number((i * 37) % 360) + R"(, 0], "components": [)" +
               R"({"class": "BenchBody", "Mass": )" + Number(1.0 + (i % 5) * 0.5) +
               R"(, "Drag": 0.1, "Kinematic": )" + (i % 3 == 0 ? "true" : "false") + R"(, "Follow": ")" +
               path(i + 1) + R"("}, {"class": "BenchSpawner", "Count": )" + std::to_string(1 + i % 4) +
               R"(, "Interval": 1.5, "Label": "crate)" + std::to_string(i) + R"(", "Body": ")" + path(i + 7) +
               R"("}]})";
    };
    std::string text = "// A generated crate yard.\n{\"objects\": [\n";
    if (!grouped) {
        for (int i = 0; i < count; ++i) text += (i ? ",\n    " : "    ") + object(i);
    } else {
        for (int g = 0; g < count / GroupSize; ++g) {
            text += std::string(g ? ",\n" : "") + R"(    {"name": "Group)" + std::to_string(g) +
                    R"(", "position": [0, 0, 0], "children": [)";
            for (int i = g * GroupSize; i < (g + 1) * GroupSize; ++i)
                text += (i % GroupSize ? ",\n        " : "\n        ") + object(i);
            text += "]}";
        }
    }
    return text + "\n]}\n";
}

std::map<std::string, std::string> SceneFiles(bool grouped, int count) {
    return {
        {"build.json", R"({"scenes": ["scenes/main.json"]})"},
        {ScenePath, SceneJson(grouped, count)},
    };
}

std::unique_ptr<Content> NewContent(const std::map<std::string, std::string>& files) {
    return std::make_unique<Content>(std::make_unique<MemorySource>(files));
}

std::size_t CountObjects(const SceneObject& object) {
    std::size_t count = 1;
    for (const auto& child : object.Children()) count += CountObjects(*child);
    return count;
}

void ReportScene(benchmark::State& state, const std::string& text) {
    state.counters["scene_kib"] = static_cast<double>(text.size()) / 1024.0;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}

void BM_ParseOnly(benchmark::State& state) {
    const std::string text = SceneJson(state.range(0) != 0, SceneObjects);
    for (auto _ : state) {
        nlohmann::json document = nlohmann::json::parse(text, nullptr, true, true);
        benchmark::DoNotOptimize(document);
    }
    ReportScene(state, text);
}

void BM_ReadScene(benchmark::State& state) {
    RegisterBenchClasses();
    const auto files = SceneFiles(state.range(0) != 0, SceneObjects);
    {
        std::unique_ptr<Content> content = NewContent(files);
        std::size_t objects = 0;
        for (const auto& root : content->Scene(0).Roots()) objects += CountObjects(*root);
        state.counters["objects"] = static_cast<double>(objects);
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Content> content = NewContent(files);
        state.ResumeTiming();
        benchmark::DoNotOptimize(&content->Scene(0));
        state.PauseTiming();
        content.reset();
        state.ResumeTiming();
    }
    ReportScene(state, files.at(ScenePath));
}

void BM_ReadVersusParse(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    RegisterBenchClasses();
    const auto files = SceneFiles(state.range(0) != 0, static_cast<int>(state.range(1)));
    const std::string& text = files.at(ScenePath);
    Clock::duration parseTime{};
    Clock::duration readTime{};
    // Each side runs in a block of a few rounds, so that neither starts on the heap the other just left.
    constexpr int Rounds = 4;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < Rounds; ++i) {
            nlohmann::json document = nlohmann::json::parse(text, nullptr, true, true);
            benchmark::DoNotOptimize(document);
        }
        parseTime += Clock::now() - t0;
        for (int i = 0; i < Rounds; ++i) {
            std::unique_ptr<Content> content = NewContent(files);
            const auto t1 = Clock::now();
            benchmark::DoNotOptimize(&content->Scene(0));
            readTime += Clock::now() - t1;
        }
    }
    const double n = static_cast<double>(state.iterations()) * Rounds;
    const double parseUs = std::chrono::duration<double, std::micro>(parseTime).count() / n;
    const double readUs = std::chrono::duration<double, std::micro>(readTime).count() / n;
    state.counters["parse_us"] = parseUs;
    state.counters["read_us"] = readUs;
    state.counters["own_us"] = readUs - parseUs;
    state.counters["own_over_parse"] = (readUs - parseUs) / parseUs;
    state.counters["bar_own_over_parse"] = 1.0;
    bench::HoldBar(std::string("read_own_over_parse_") + (state.range(0) != 0 ? "grouped_" : "flat_") +
                       std::to_string(state.range(1)),
                   (readUs - parseUs) / parseUs, 1.0, "x");
}

BENCHMARK(BM_ParseOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadScene)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadVersusParse)->Args({0, 500})->Args({1, 500})->Args({0, 1000})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_BARS_MAIN();
