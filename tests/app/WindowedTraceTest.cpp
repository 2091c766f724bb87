// A windowed run that plays an input script steps the same world as a headless one: the trace of the
// shooting range, tapped into play and fired at, is the same line for line.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/RunCommand.h"
#include "tests/support/ScratchDir.h"

namespace holdout::test {
namespace {

TEST(WindowedTraceTest, AScriptedWindowedRunWritesTheHeadlessTrace) {
    const ScratchDir dir;
    dir.Write("config/holdout/settings.json", R"({"window_width": 360, "window_height": 900})");
    dir.Write("script.txt",
              "30 button Managers/UI/CallToAction/StartButton\n40 press 540 960\n70 move 700 1100\n"
              "100 release 700 1100\n");
    auto run = [&](const std::string& mode, const std::string& name) {
        return RunCommand("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=" +
                          (dir.Path() / "config").string() + " " + HOLDOUT_EXE_PATH + " " + mode +
                          " --seed 5 --scene 4 --frames 140 --save-dir " + (dir.Path() / name).string() +
                          " --input " + (dir.Path() / "script.txt").string() + " --trace " +
                          (dir.Path() / (name + ".jsonl")).string());
    };
    const CommandResult headless = run("--headless", "headless");
    ASSERT_EQ(headless.exitCode, 0) << headless.output;
    const CommandResult windowed = run("", "windowed");
    ASSERT_EQ(windowed.exitCode, 0) << windowed.output;
    const std::string expected = dir.Read("headless.jsonl");
    EXPECT_NE(expected.find("\"shot\""), std::string::npos);
    EXPECT_EQ(dir.Read("windowed.jsonl"), expected);
}

}  // namespace
}  // namespace holdout::test
