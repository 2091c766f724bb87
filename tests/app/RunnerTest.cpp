/*
 * Runs the built program as a child process and judges it from outside, by its exit code, its
 * printed output and the files it leaves. Exit code 0 stands for a completed run, 2 for bad
 * arguments, data or input, and 1 for a missing display. Most tests go through RunHoldout, which
 * supplies a save directory; those that need their own save directory or environment call
 * RunCommand themselves. Data sets and input scripts are written into scratch directories first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/JsonLines.h"
#include "tests/support/RunCommand.h"
#include "tests/support/ScratchDir.h"

namespace holdout::test {
namespace {

// Runs the holdout program with the arguments. Every run keeps its saves in a fresh directory of its
// own, never in the user's.
CommandResult RunHoldout(const std::string& arguments) {
    // A named local, so the directory object lives until the program has ended. As each call has
    // its own, a second run cannot pick up the progress of the first.
    const ScratchDir saves;
    // The arguments are pasted in as command text, so a pair of single quotes in them passes an
    // empty argument.
    return RunCommand(std::string(HOLDOUT_EXE_PATH) + " --save-dir " + saves.Path().string() + " " +
                      arguments);
}

TEST(RunnerTest, HeadlessRunOfTheShippedDataBootsAndExits) {
    const CommandResult run = RunHoldout("--headless --frames 600 --seed 7");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("loaded scene 0"), std::string::npos) << run.output;
    // A frame is a sixtieth of a second of game time: 600 / 60 = 10.00.
    EXPECT_NE(run.output.find("ran 600 frames, 10.00 s of game time"), std::string::npos) << run.output;
}

// Runs the same seed twice and compares what was printed and traced. The two runs differ in their
// save directory and trace file, so the printed output must name neither.
TEST(RunnerTest, SameSeedRunsTheSameAndSecondsCountFrames) {
    ScratchDir traces;
    const std::string arguments = "--headless --seconds 2 --seed 11 --scene 1 --trace ";
    const CommandResult first = RunHoldout(arguments + traces.File("first.jsonl"));
    const CommandResult second = RunHoldout(arguments + traces.File("second.jsonl"));
    EXPECT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(first.output, second.output);
    // The limit was given as 2 seconds, which makes 2 * 60 = 120 frames.
    EXPECT_NE(first.output.find("ran 120 frames"), std::string::npos) << first.output;
    // Two empty traces would also be equal, so the comparison below needs this first.
    EXPECT_FALSE(traces.Read("first.jsonl").empty());
    EXPECT_EQ(traces.Read("first.jsonl"), traces.Read("second.jsonl"));
}

TEST(RunnerTest, UsageErrorsExitWithTwo) {
    // Each row pairs arguments with a part of the message they must cause. Some numbers sit just
    // past a limit: 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold, and
    // 9223372036854775808 is 2^63, one more than a signed 64-bit integer takes. In the last row 1
    // second is 60 frames, so frame 61 never comes.
    const struct {
        const char* arguments;
        const char* says;
    } cases[] = {
        {"--headless --frames x", "--frames"},
        {"--headless --frames -1", "--frames"},
        {"--headless --frames 5 --seconds 1", "excludes"},
        {"--headless --no-such-flag", "no-such-flag"},
        {"--headless --scene 99", "--scene"},
        {"--headless --frames 9007199254740993", "--frames: expected a number of frames from 0 to"},
        {"--headless --frames 9223372036854775808", "--frames"},
        {"--headless --seconds 1e300", "--seconds: expected a number of seconds from 0 to"},
        {"--headless --seconds nan", "--seconds"},
        {"--headless --data ''", "--data: expected a directory"},
        {"--headless --scene ''", "--scene: expected a scene index or the name"},
        {"--headless --scene ../range", "--scene: expected a scene index or the name"},
        {"--headless --scene 99999999999", "--scene: no scene has the index"},
        {"--headless --scene nowhere", "--scene: no scene named nowhere"},
        {"--headless --data /nonexistent/holdout-data", "no such directory"},
        {"--headless --input /nonexistent/holdout-input.txt", "/nonexistent/holdout-input.txt: cannot read"},
        {"--headless --trace /nonexistent/dir/trace.jsonl",
         "--trace: cannot write /nonexistent/dir/trace.jsonl"},
        {"--screenshot shot.png", "--screenshot shot.png: expected FRAME:FILE"},
        {"--screenshot 0:shot.png", "a frame of at least 1"},
        {"--screenshot 9x:shot.png", "expected FRAME:FILE"},
        {"--screenshot 5:", "expected FRAME:FILE"},
        {"--headless --screenshot 5:shot.png", "drop --headless"},
        {"--frames 10 --screenshot 11:shot.png", "--screenshot 11:shot.png: the run ends at frame 10"},
        {"--seconds 1 --screenshot 61:shot.png", "the run ends at frame 60"},
    };
    for (const auto& c : cases) {
        const CommandResult run = RunHoldout(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments << "\n" << run.output;
    }
    // Run directly, because RunHoldout would already put a valid --save-dir on the command line.
    const CommandResult noSaveDir = RunCommand(std::string(HOLDOUT_EXE_PATH) + " --headless --save-dir ''");
    EXPECT_EQ(noSaveDir.exitCode, 2) << noSaveDir.output;
    EXPECT_NE(noSaveDir.output.find("--save-dir: expected a directory"), std::string::npos)
        << noSaveDir.output;
    // Asking for help is not an error.
    EXPECT_EQ(RunHoldout("--help").exitCode, 0);
}

TEST(RunnerTest, BadLevelDataIsReportedWithFileAndPlace) {
    // The first row expects a path to the faulty value inside the JSON; the others fail while the
    // text is read, so they expect a line and column. In the position rows the number starts at
    // column 31: 1e999 and 400 sevens are both too large for a double. In the last row 256 open
    // brackets are accepted and the one at column 257 is refused.
    const struct {
        std::string scene;
        const char* says;
    } cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"class": "NoSuchThing"}]}]})",
         "scenes/start.json: /objects/0/components/0/class: unknown component class"},
        // Numbers and nesting that the JSON reader itself cannot take.
        {R"({"objects": [{"position": [0, 1e999, 0]}]})", "scenes/start.json: line 1, column 31: the number"},
        {R"({"objects": [{"position": [0, )" + std::string(400, '7') + ", 0]}]}",
         "scenes/start.json: line 1, column 31: the number"},
        {std::string(200000, '[') + std::string(200000, ']'),
         "scenes/start.json: line 1, column 257: nested"},
    };
    for (const auto& c : cases) {
        ScratchDir data;
        // A data directory whose only scene is the broken one, so the program meets it at the
        // start.
        data.Write("build.json", R"({"scenes": ["scenes/start.json"]})");
        data.Write("scenes/start.json", c.scene);
        const CommandResult run = RunHoldout("--headless --frames 1 --data " + data.Path().string());
        // Only the beginning is shown on failure, since one scene is 400000 characters long.
        EXPECT_EQ(run.exitCode, 2) << run.output.substr(0, 300);
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output.substr(0, 300);
    }
}

TEST(RunnerTest, BadInputScriptLineIsAUsageErrorNamingFileAndLine) {
    ScratchDir dir;
    dir.Write("input.txt", "# a tap\n10 press 540 960\n12 jump\n");
    const CommandResult run = RunHoldout("--headless --frames 30 --input " + dir.File("input.txt"));
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find(dir.File("input.txt") + ":3: expected a command"), std::string::npos)
        << run.output;
    // The script is checked before any scene is loaded, so the mistake shows at once and not at
    // frame 12.
    EXPECT_EQ(run.output.find("loaded scene"), std::string::npos) << "the game must not start\n"
                                                                  << run.output;
}

// A well-formed command whose target does not exist can only be noticed when its frame comes. It
// is then reported with file and line, but the run goes on to its end and exits with 0.
TEST(RunnerTest, InputScriptPlaysInTheWorld) {
    ScratchDir dir;
    dir.Write("input.txt", "2 button Nowhere/Start\n");
    const CommandResult run = RunHoldout("--headless --frames 3 --input " + dir.File("input.txt"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(dir.File("input.txt") + ":1: no object at \"Nowhere/Start\" to press"),
              std::string::npos)
        << run.output;
}

TEST(RunnerTest, SignalEndsARunWithoutLimitCleanly) {
    // The run has no frame limit, so only the signal can end it. The shell starts it in the
    // background, signals it, waits for it and keeps its exit status in s, because the cat that
    // prints the log would otherwise replace that status.
    for (const char* signal : {"INT", "TERM"}) {
        const ScratchDir saves;
        const std::string log = saves.File("run.log");
        // A background job of a script ignores SIGINT until the game installs its own handler, so the
        // signal goes only once the game has said it runs (at most 60 s of waiting).
        const CommandResult run = RunCommand("sh -c '" + std::string(HOLDOUT_EXE_PATH) +
                                             " --headless --save-dir " + saves.Path().string() + " >" + log +
                                             " 2>&1 & pid=$!; i=0; while ! grep -q \"holdout: data\" " + log +
                                             " && [ $i -lt 600 ]; do sleep 0.1; i=$((i+1)); done; kill -" +
                                             signal + " $pid; wait $pid; s=$?; cat " + log + "; exit $s'");
        // A process killed by the signal itself would show as 128 plus the signal's number, 130
        // for INT or 143 for TERM; 0 means that the game handled it and left by its normal way
        // out.
        EXPECT_EQ(run.exitCode, 0) << signal << "\n" << run.output;
        EXPECT_NE(run.output.find("holdout: ran "), std::string::npos) << signal << "\n" << run.output;
    }
}

TEST(RunnerTest, AWindowedRunWithoutADisplaySaysSoAndExitsWithOne) {
    // SDL would fall back to its offscreen driver and run a window that nobody sees.
    const ScratchDir dir;
    // Unsetting the variables is not enough for Wayland, whose client library falls back to a
    // default socket name in XDG_RUNTIME_DIR; pointing that at the scratch directory hides a
    // running compositor. XDG_CONFIG_HOME keeps the user's window settings out.
    const CommandResult run = RunCommand(
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR=" + dir.Path().string() +
        " XDG_CONFIG_HOME=" + dir.Path().string() + " " + HOLDOUT_EXE_PATH + " --save-dir " +
        dir.Path().string() + " --frames 5");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("holdout: no display"), std::string::npos) << run.output;
    // The message must also name the way to run without a display.
    EXPECT_NE(run.output.find("holdout --headless"), std::string::npos) << run.output;
}

TEST(RunnerTest, TraceHasOneStampedLinePerEvent) {
    // A stand-alone build with a screen that is shown from the start.
    ScratchDir dir;
    dir.Write("data/build.json", R"({"scenes": ["scenes/start.json"]})");
    dir.Write("data/scenes/start.json",
              R"({"objects": [{"name": "Menu", "components": [{"class": "TracedScreen"}]}]})");
    const CommandResult run = RunHoldout("--headless --frames 5 --data " + dir.File("data") + " --trace " +
                                         dir.File("trace.jsonl"));
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // Five frames were run, yet both events belong to frame 0: later frames add no line when
    // nothing happens.
    const std::vector<nlohmann::json> lines = JsonLines(dir.Read("trace.jsonl"));
    // The trace ends with the run: the screen is not traced as hidden when the world is torn down.
    ASSERT_EQ(lines.size(), 2u);
    // The screen is shown while its scene is still loading, so its line comes before scene_loaded.
    // The comparison is of JSON values: the order of the keys does not matter, and 0 equals 0.0.
    EXPECT_EQ(
        lines[0],
        (nlohmann::json{{"frame", 0}, {"time", 0}, {"event", "screen"}, {"name", "Menu"}, {"shown", true}}));
    EXPECT_EQ(lines[1], (nlohmann::json{{"frame", 0},
                                        {"time", 0},
                                        {"event", "scene_loaded"},
                                        {"scene", 0},
                                        {"file", dir.File("data/scenes/start.json")}}));
}

// Neither level of nested/saves exists beforehand, so the program has to create both. The
// directory is the test's own because the one inside RunHoldout is out of reach here.
TEST(RunnerTest, AnalyticsFileIsCreatedInTheSaveDir) {
    ScratchDir saves;
    const CommandResult run = RunCommand(std::string(HOLDOUT_EXE_PATH) +
                                         " --headless --frames 1 --save-dir " + saves.File("nested/saves"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::filesystem::is_regular_file(saves.Path() / "nested/saves/analytics.jsonl"));
    EXPECT_TRUE(std::filesystem::is_regular_file(saves.Path() / "nested/saves/prefs.sqlite3"));
}

TEST(RunnerTest, UnusableSaveDirIsReportedAndTheGameStillRuns) {
    ScratchDir dir;
    // A plain file stands where the directory should be, so nothing can be created below it.
    dir.Write("saves", "a file, not a directory");
    const CommandResult run =
        RunCommand(std::string(HOLDOUT_EXE_PATH) + " --headless --frames 5 --save-dir " + dir.File("saves"));
    // Saving and analytics each report their own problem, and neither stops the run or changes its
    // exit code.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("the game runs without saving"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("analytics: cannot open " + dir.File("saves/analytics.jsonl")),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("ran 5 frames"), std::string::npos) << run.output;
}

TEST(RunnerTest, EditorFlagMakesADevelopmentBuild) {
    const CommandResult run = RunHoldout("--headless --frames 1 --editor");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("inside the editor"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace holdout::test
