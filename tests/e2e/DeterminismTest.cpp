// A run is fixed by its data, its seed and its input. The run below holds fire on a block that a
// tumbling parent turns by random draws every frame, so whether each shot hits depends on the draws:
// the same seed gives the same trace, pinned by its hash; another seed gives another trace. The scene
// seeds nothing itself, so the run gives --seed. When a change to the game is meant to change this
// run, check the new trace and take its hash from the failure message.
// The second test plays the first level with the bot: the same seed gives the same battle.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/e2e/E2eSupport.h"
#include "tests/support/ScratchDir.h"

namespace holdout {
namespace {

// The shipped managers and player rig, looking at a block held 0.8 m off the centre of a tumbling
// parent that never dies.
constexpr const char* TumblingBlockScene = R"({"objects": [
    {"name": "ManagersSpawner", "components": [{"class": "ManagersSpawner", "Managers": "Managers"}]},
    {"name": "EventSystem", "components": [{"class": "EventSystem"}, {"class": "EventSystemGuard"}]},
    {"template": "PlayerRig"},
    {"name": "Tumbler", "position": [0, 1.5, 10], "components": [{"class": "Destroy", "lifetime": 1000}],
     "children": [{"name": "Block", "layer": 6, "position": [0, 0.8, 0], "components": [
        {"class": "BoxCollider", "Size": [1, 1, 1]}, {"class": "ShootableParent", "Lifespan": 1000000}]}]}
]})";

// FNV-1a over the trace's lines, each without the "file" entry of a scene load (a path on this machine).
std::uint64_t TraceHash(const std::string& trace) {
    std::uint64_t hash = 14695981039346656037ull;
    for (nlohmann::json line : test::JsonLines(trace)) {
        line.erase("file");
        for (const char c : line.dump() + "\n") {
            hash ^= static_cast<unsigned char>(c);
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

TEST(DeterminismTest, TheSeedFixesATraceThatDependsOnRandomDraws) {
    const test::ScratchDir files;
    std::filesystem::copy(HOLDOUT_SOURCE_DATA_DIR, files.Path() / "data",
                          std::filesystem::copy_options::recursive);
    files.Write("data/scenes/tumbler.json", TumblingBlockScene);
    files.Write("play.txt",
                "1.2s button Managers/UI/CallToAction/StartButton\n"
                "1.5s press 540 960\n"
                "4.5s release 540 960\n");
    auto traceHash = [&](int seed) {
        const test::ScratchDir saves;
        const test::CommandResult run = test::RunCommand(
            std::string(HOLDOUT_EXE_PATH) + " --headless --scene tumbler --seconds 5 --seed " +
            std::to_string(seed) + " --data " + files.File("data") + " --save-dir " + saves.Path().string() +
            " --input " + files.File("play.txt") + " --trace " + files.File("trace.jsonl"));
        test::ExpectCleanLog(run);
        return TraceHash(files.Read("trace.jsonl"));
    };
    const std::uint64_t pinned = traceHash(1234);
    EXPECT_EQ(traceHash(1234), pinned);
    EXPECT_NE(traceHash(4321), pinned) << "the draws do not reach the trace";
    EXPECT_EQ(pinned, 4348635635617447548u) << "the trace has changed";
}

TEST(DeterminismTest, TheFirstLevelPlayedByTheBotGivesTheSameTraceForTheSameSeed) {
    // Each level seeds the shared random with its build index; the bot's aim errors follow the seed.
    const test::ScratchDir files;
    auto traceHash = [&](int seed) {
        const test::ScratchDir saves;
        const test::CommandResult run = test::RunCommand(
            std::string(HOLDOUT_EXE_PATH) + " --headless --autoplay --bot-attempts 1 --seconds 120 --seed " +
            std::to_string(seed) + " --save-dir " + saves.Path().string() + " --trace " +
            files.File("trace.jsonl"));
        test::ExpectCleanLog(run);
        return TraceHash(files.Read("trace.jsonl"));
    };
    const std::uint64_t first = traceHash(77);
    EXPECT_EQ(traceHash(77), first);
    EXPECT_NE(traceHash(78), first) << "the seed does not reach the battle";
}

}  // namespace
}  // namespace holdout
