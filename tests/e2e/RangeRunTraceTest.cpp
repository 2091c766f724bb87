// Plays the shooting range with the real executable: a finger held on the screen while the view looks
// straight at the centre target, and the trace that the run leaves behind.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/e2e/E2eSupport.h"
#include "tests/support/ScratchDir.h"

namespace holdout {
namespace {

// The finger lands on the centre of the screen, over the centre target, and lifts at this time.
constexpr double Press = 1.5;
constexpr double Release = 7.5;
// A fire clip already under way when the finger lifts may still start a shot this soon after.
constexpr double Grace = 0.1;

// The script of the run: start, then hold the finger on the centre target. The shipped switches leave
// manual reload off, so the gun must reload by itself.
std::string Script() {
    return "1.2s button Managers/UI/CallToAction/StartButton\n" + std::to_string(Press) +
           "s press 540 960\n" + std::to_string(Release) + "s release 540 960\n";
}

// The weapon lines of a trace, one word each: "shot 30", "hit 10", "damage TargetCentre 40",
// "death TargetCentre", "broken TargetCentre", "reload 1 120"; with their game times.
struct Event {
    std::string text;
    double time;
};

std::vector<Event> WeaponEvents(const std::string& trace) {
    std::vector<Event> events;
    for (const nlohmann::json& line : test::JsonLines(trace)) {
        const std::string kind = line.at("event");
        std::string text;
        if (kind == "shot") {
            EXPECT_EQ(line.at("gun"), "GunRifle") << "the rig's active gun";
            text = "shot " + std::to_string(line.at("clip").get<int>());
        } else if (kind == "hit") {
            text = "hit " + std::to_string(line.at("damage").get<int>());
        } else if (kind == "damage") {
            text = "damage " + line.at("object").get<std::string>() + " " +
                   std::to_string(line.at("life").get<int>());
        } else if (kind == "death") {
            text = "death " + line.at("object").get<std::string>() +
                   (line.at("explosive").get<bool>() ? " explosive" : "");
        } else if (kind == "broken") {
            text = "broken " + line.at("object").get<std::string>();
        } else if (kind == "reload") {
            EXPECT_FALSE(line.at("manual").get<bool>()) << line;
            text = "reload " + std::to_string(line.at("clip").get<int>()) + " " +
                   std::to_string(line.at("reserve").get<int>());
        } else {
            continue;
        }
        events.push_back({text, line.at("time").get<double>()});
    }
    return events;
}

TEST(RangeRunTraceTest, AHeldFingerShootsTheTargetDownAndTheRifleReloadsByItselfUntilTheFingerLifts) {
    const test::ScratchDir saves;
    const test::ScratchDir files;
    files.Write("play.txt", Script());
    const test::CommandResult run =
        test::RunGame(saves.Path().string(),
                      "--dev --scene range --seconds 8 --data " + std::string(HOLDOUT_SOURCE_DATA_DIR) +
                          " --input " + files.File("play.txt") + " --trace " + files.File("trace.jsonl"));
    test::ExpectCleanLog(run);
    const std::vector<Event> events = WeaponEvents(files.Read("trace.jsonl"));
    ASSERT_FALSE(events.empty());

    // Five hits of the rifle's 10 on a life of 50, each 0.05 s after its shot; the killing blow breaks
    // the target.
    std::vector<std::string> kill;
    for (int life = 40, clip = 30; life >= 0; life -= 10, --clip) {
        kill.push_back("shot " + std::to_string(clip));
        kill.push_back("hit 10");
        kill.push_back("damage TargetCentre " + std::to_string(life));
    }
    kill.push_back("death TargetCentre");
    kill.push_back("broken TargetCentre");
    ASSERT_GE(events.size(), kill.size());
    std::vector<std::string> opening;
    for (std::size_t i = 0; i < kill.size(); ++i) opening.push_back(events[i].text);
    EXPECT_EQ(opening, kill);
    EXPECT_GT(events.front().time, Press);
    EXPECT_LT(events.front().time, Press + 0.1) << "the first shot follows the finger at once";

    // The rifle fires on at the backstop, reloads once by itself when one round is left, and fires on
    // with a full magazine.
    std::size_t reload = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i].text.starts_with("reload")) {
            EXPECT_EQ(reload, 0u) << "a second reload at " << events[i].time;
            reload = i;
        }
    }
    ASSERT_GT(reload, kill.size()) << "no reload";
    EXPECT_EQ(events[reload].text, "reload 1 120");
    std::vector<std::string> after;
    for (std::size_t i = reload + 1; i < events.size() && after.size() < 3; ++i)
        after.push_back(events[i].text);
    // The last shot's bullet is spent as it goes off, so its hit lands just after the reload began.
    EXPECT_EQ(after, (std::vector<std::string>{"hit 10", "shot 30", "hit 10"}));

    // Shots go on until the finger lifts, and stop there.
    double lastShot = 0.0;
    for (const Event& event : events) {
        if (event.text.starts_with("shot")) lastShot = event.time;
    }
    EXPECT_GT(lastShot, Release - 0.2) << "the trigger stayed on while the finger was down";
    EXPECT_LE(lastShot, Release + Grace) << "a shot after the finger lifted";
}

}  // namespace
}  // namespace holdout
