// Plays the desktop arena with the real executable: walking onto both floors, running, jumping,
// crouching, looking around, firing the rifle plain and zoomed, and quitting with Escape; then reads the
// trace that the run left behind.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/e2e/E2eSupport.h"
#include "tests/support/ScratchDir.h"

namespace holdout {
namespace {

// Walk forward, run, run right onto the metal deck and back, jump, crouch and stand, look right and
// back, fire at the centre target, then fire zoomed, and quit. The grenade by the start goes off at 6 s.
constexpr const char* Script = R"(0.5s key-down W
1.5s key-down LeftShift
2.0s key-up W
2.0s key-down D
4.0s key-up D
4.0s key-down A
6.0s key-up A
6.0s key-up LeftShift
6.2s key-down Space
6.3s key-up Space
7.0s key-down C
7.1s key-up C
7.6s key-down C
7.7s key-up C
8.0s move 100 0
8.2s move 0 0
8.5s press 0 0 0
9.5s release 0 0 0
10.0s press 0 0 1
10.3s press 0 0 0
11.3s release 0 0 0
11.5s release 0 0 1
12.5s key-down Escape
)";

struct Line {
    std::string kind;
    double time;
    nlohmann::json fields;
};

std::vector<Line> Lines(const std::string& trace) {
    std::vector<Line> lines;
    for (const nlohmann::json& line : test::JsonLines(trace))
        lines.push_back({line.at("event"), line.at("time").get<double>(), line});
    return lines;
}

// The times of the lines of a kind, within [from, to].
std::vector<double> Times(const std::vector<Line>& lines, const std::string& kind, double from = 0,
                          double to = 1e9) {
    std::vector<double> times;
    for (const Line& line : lines) {
        if (line.kind == kind && line.time >= from && line.time <= to) times.push_back(line.time);
    }
    return times;
}

TEST(DesktopRunTest, TheArenaPlaysFromAScriptAndEscapeQuitsCleanly) {
    const test::ScratchDir saves;
    const test::ScratchDir files;
    files.Write("play.txt", Script);
    const test::CommandResult run =
        test::RunGame(saves.Path().string(),
                      "--scene desktop --seconds 30 --data " + std::string(HOLDOUT_SOURCE_DATA_DIR) +
                          " --input " + files.File("play.txt") + " --trace " + files.File("trace.jsonl"));
    test::ExpectCleanLog(run);
    const std::vector<Line> lines = Lines(files.Read("trace.jsonl"));
    ASSERT_FALSE(lines.empty());

    // Escape ends the run at once, well before the time limit.
    EXPECT_EQ(lines.back().kind, "quit");
    EXPECT_NEAR(lines.back().time, 12.5, 0.02);
    EXPECT_NE(run.output.find("ran 750 frames"), std::string::npos) << run.output;

    // Footsteps on both floors, each with its own sound.
    int concrete = 0, metal = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind != "footstep") continue;
        const std::string surface = lines[i].fields.at("surface");
        (surface == "Metal" ? metal : concrete) += 1;
        ASSERT_LT(i + 1, lines.size());
        EXPECT_EQ(lines[i + 1].kind, "sound");
        EXPECT_NE(lines[i + 1].fields.at("clip").get<std::string>().find("SoundStep" + surface),
                  std::string::npos)
            << lines[i + 1].fields;
        EXPECT_LT(lines[i].time, 6.1) << "footsteps only while a movement key is held";
    }
    EXPECT_GT(concrete, 5);
    EXPECT_GT(metal, 1);

    // One jump, a crouch and a stand-up.
    EXPECT_EQ(Times(lines, "jump").size(), 1u);
    EXPECT_EQ(Times(lines, "jump", 6.19, 6.3).size(), 1u);
    std::vector<bool> crouches;
    for (const Line& line : lines) {
        if (line.kind == "crouch") crouches.push_back(line.fields.at("crouching"));
    }
    EXPECT_EQ(crouches, (std::vector<bool>{true, false}));

    // Every shot is the rifle's; plain fire lands its hits on the centre target, then zoomed fire does,
    // each zoomed hit followed by its hit line, and the centre target breaks.
    for (const Line& line : lines) {
        if (line.kind == "shot") {
            EXPECT_EQ(line.fields.at("gun"), "GunRifle");
        }
    }
    EXPECT_GE(Times(lines, "hit", 8.5, 9.7).size(), 9u);
    EXPECT_TRUE(Times(lines, "zoomed_hit", 0, 10.3).empty());
    EXPECT_GE(Times(lines, "zoomed_hit", 10.3, 11.5).size(), 9u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind != "zoomed_hit") continue;
        ASSERT_LT(i + 1, lines.size());
        EXPECT_EQ(lines[i + 1].kind, "hit");
    }
    EXPECT_EQ(Times(lines, "broken").size(), 1u);

    // The blast shakes the camera from 6 s on, and the zoomed fire shakes it again; every shake ends.
    EXPECT_FALSE(Times(lines, "view_shake_started", 6.0, 6.1).empty());
    EXPECT_FALSE(Times(lines, "view_shake_started", 10.3, 11.4).empty());
    EXPECT_FALSE(Times(lines, "view_shake_ended", 10.4, 12.5).empty());
    EXPECT_EQ(Times(lines, "view_shake_started").size(), Times(lines, "view_shake_ended").size());
    EXPECT_TRUE(Times(lines, "view_shake_started", 0, 5.9).empty());
}

}  // namespace
}  // namespace holdout
