/*
 * Turns argv into a checked RunOptions, or into an exit code when the program has to stop at once.
 * CLI11 fills local variables and option fields first; range checks and checks between options
 * follow, and default directories are filled in last. The optional fields are set only when their
 * option was given, so the runner can tell a given 0 from no value. The two directory helpers look
 * at the running system: the executable's place and the environment.
 */
#include "app/CommandLine.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "platform/core/World.h"

namespace holdout {

namespace {
// The set has no dot and no slash, so an accepted name is a single path component and becomes one
// file directly in scenes/.
constexpr const char* SceneNameCharacters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-";
}  // namespace

// Every way out returns either options with exit code 0 or no options with the code to exit with.
// The numbers that need checking or an "absent" state are parsed into locals and copied over only
// after the checks.
ParsedCommandLine ParseCommandLine(int argc, char** argv) {
    CLI::App app{"Holdout: a zombie shooter fought from cover.", "holdout"};
    RunOptions options;
    long long frames = 0;
    double seconds = 0.0;
    int seed = 0;
    std::string scene;

    app.add_flag("--headless", options.headless, "Run without a window, on a fixed 1/60 s clock");
    auto* framesOption = app.add_option("--frames", frames, "Stop after N frames")->type_name("N");
    auto* secondsOption =
        app.add_option("--seconds", seconds, "Stop after S seconds of game time")->type_name("S");
    // Two limits on one run would compete, so giving both is a parse error. The check of the last
    // screenshot below relies on at most one of them being set.
    framesOption->excludes(secondsOption);
    auto* dataOption = app.add_option("--data", options.dataDir,
                                      "Level data directory (default: the installed or source-tree data/)")
                           ->type_name("DIR");
    auto* saveDirOption =
        app.add_option("--save-dir", options.saveDir, "Save directory (default: $XDG_DATA_HOME/holdout)")
            ->type_name("DIR");
    auto* seedOption = app.add_option("--seed", seed, "Seed of the shared random generator")->type_name("N");
    app.add_flag("--dev", options.developmentBuild, "Run as a development build");
    // Only the editor flag is set here; Run derives the development build from it.
    app.add_flag("--editor", options.editor,
                 "Run as if inside the authoring editor (implies --dev; enables editor-only tools)");
    auto* sceneOption = app.add_option("--scene", scene,
                                       "Start in this scene: an index of the build, or the NAME of "
                                       "scenes/NAME.json, in the build or not")
                            ->type_name("INDEX|NAME");
    auto* inputOption =
        app.add_option("--input", options.inputFile, "Play the input script FILE (see docs/input-script.md)")
            ->type_name("FILE");
    auto* autoplayOption =
        app.add_flag("--autoplay", options.autoplay, "Let the bot play, by taps and drags as a person would");
    // A script and the bot would both be the world's one input source.
    autoplayOption->excludes(inputOption);
    app.add_option("--bot-reaction", options.botReaction,
                   "The bot's reaction time in seconds, from 0 to 10 (default 0.3)")
        ->type_name("SECONDS")
        ->needs(autoplayOption);
    // As with the other bot options, needs() makes this a parse error without --autoplay, instead
    // of a value that goes unused.
    app.add_option("--bot-aim-error", options.botAimError,
                   "The bot's largest aiming error in degrees, from 0 to 45 (default 1.5)")
        ->type_name("DEGREES")
        ->needs(autoplayOption);
    app.add_option("--bot-attempts", options.botAttempts,
                   "Quit after the bot has seen N attempts to their end screen (default 0: play on)")
        ->type_name("N")
        ->needs(autoplayOption);
    app.add_option("--trace", options.traceFile, "Write one JSON line per observable event to FILE")
        ->type_name("FILE");
    // Kept as raw FRAME:FILE text while parsing and split further down, where a bad entry can be
    // reported in the program's own words.
    std::vector<std::string> screenshots;
    app.add_option("--screenshot", screenshots,
                   "Save frame FRAME of the windowed run as the PNG file FILE (repeatable)")
        ->type_name("FRAME:FILE");
    app.add_flag("--schema", options.schema,
                 "Print every level-data class with its fields and methods, as JSON");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return ParsedCommandLine{std::nullopt, app.exit(help)};
    } catch (const CLI::ParseError& error) {
        std::cerr << "holdout: " << error.what() << "\n"
                  << "Run 'holdout --help' for the options.\n";
        return ParsedCommandLine{std::nullopt, 2};
    }
    // Gives the checks after parsing the same output and exit code as CLI11's own errors.
    auto usageError = [](const std::string& message) {
        std::cerr << "holdout: " << message << "\n"
                  << "Run 'holdout --help' for the options.\n";
        return ParsedCommandLine{std::nullopt, 2};
    };
    // MaxFrames expressed in game time, so that --seconds and --frames share one upper limit.
    const double maxSeconds = static_cast<double>(MaxFrames) * WorldSettings{}.fixedStep;
    if (frames < 0 || frames > MaxFrames)
        return usageError("--frames: expected a number of frames from 0 to " + std::to_string(MaxFrames));
    // Written as a negated range because each comparison with NaN is false: NaN fails the range
    // and is rejected. The two bot checks below have the same form.
    if (!(seconds >= 0.0 && seconds <= maxSeconds))
        return usageError(
            fmt::format("--seconds: expected a number of seconds from 0 to {:.0f}", maxSeconds));
    if (!(options.botReaction >= 0.0 && options.botReaction <= 10.0))
        return usageError("--bot-reaction: expected a number of seconds from 0 to 10");
    if (!(options.botAimError >= 0.0 && options.botAimError <= 45.0))
        return usageError("--bot-aim-error: expected a number of degrees from 0 to 45");
    if (options.botAttempts < 0) return usageError("--bot-attempts: expected a number of attempts from 0 up");
    // An empty directory means "use the default" further down, so one given explicitly as "" must
    // be refused here or it would silently turn into the default. The same holds for --save-dir.
    if (*dataOption && options.dataDir.empty()) return usageError("--data: expected a directory, got \"\"");
    if (*saveDirOption && options.saveDir.empty())
        return usageError("--save-dir: expected a directory, got \"\"");
    if (*sceneOption) {
        const bool digits = !scene.empty() && scene.find_first_not_of("0123456789") == std::string::npos;
        const bool name = !scene.empty() && scene.find_first_not_of(SceneNameCharacters) == std::string::npos;
        // Digits are also valid name characters, so the index test comes first: "12" is scene 12,
        // while "12b" is a scene name.
        if (digits) {
            // Up to nine digits fit an int, and no build comes near that many scenes.
            if (scene.size() > 9) return usageError("--scene: no scene has the index " + scene);
            options.scene = std::stoi(scene);
        } else if (name) {
            options.sceneName = scene;
        } else {
            return usageError(
                "--scene: expected a scene index or the name of a file in scenes/ (letters, "
                "digits, '_' and '-'), got \"" +
                scene + "\"");
        }
    }
    for (const std::string& shot : screenshots) {
        // The first colon splits the entry, so the file part may contain more of them. "120:a.png"
        // gives colon 3 and used 3, hence frame 120 and file a.png; "12x:a.png" gives used 2
        // against colon 3 and is refused.
        const std::size_t colon = shot.find(':');
        long long frame = 0;
        std::size_t used = 0;
        try {
            if (colon != std::string::npos) frame = std::stoll(shot.substr(0, colon), &used);
        } catch (const std::exception&) {
            // An empty or overflowing number lands here with frame still 0, so the test for a
            // frame of at least 1 refuses it, even for ":a.png", where used and colon are both 0.
            used = 0;
        }
        if (colon == std::string::npos || used != colon || frame < 1 || colon + 1 == shot.size()) {
            return usageError("--screenshot " + shot + ": expected FRAME:FILE with a frame of at least 1");
        }
        options.screenshots.emplace_back(frame, shot.substr(colon + 1));
    }
    if (!options.screenshots.empty() && options.headless) {
        return usageError("--screenshot: a headless run draws nothing; drop --headless");
    }
    // The window walks this list once with a single index, so it must be in frame order. The
    // stable sort keeps files for the same frame in command-line order.
    std::stable_sort(options.screenshots.begin(), options.screenshots.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    if (*framesOption) options.frames = frames;
    if (*secondsOption) options.seconds = seconds;
    if (!options.screenshots.empty() && (*framesOption || *secondsOption)) {
        // The same rounding as in Run, so both agree on the last frame: 2.5 seconds at a step of
        // 1/60 s is 150 frames. After the sort, checking the last entry covers them all.
        const long long last = *framesOption ? frames : std::llround(seconds / WorldSettings{}.fixedStep);
        if (options.screenshots.back().first > last) {
            return usageError(fmt::format("--screenshot {}:{}: the run ends at frame {}",
                                          options.screenshots.back().first, options.screenshots.back().second,
                                          last));
        }
    }
    if (*seedOption) options.seed = seed;
    // argc can be 0, in which case argv[0] is null and must not become a path.
    if (options.dataDir.empty()) options.dataDir = DefaultDataDir(argc > 0 ? argv[0] : "holdout");
    if (options.saveDir.empty()) options.saveDir = DefaultSaveDir();
    return ParsedCommandLine{options, 0};
}

std::string DefaultDataDir(const char* argv0) {
    std::error_code error;
    // The link names the running program even when it was found through PATH. If it can't be
    // resolved, argv0 serves instead; without a slash in it, the base is empty and the search
    // starts at the working directory.
    const std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", error);
    const std::filesystem::path base = error ? std::filesystem::path(argv0).parent_path() : exe.parent_path();
    const std::filesystem::path installed = base / ".." / "share" / "holdout" / "data";
    // For /usr/bin/holdout this is /usr/share/holdout/data once the ".." is folded away. The
    // error_code overload returns false for a missing or unreadable path instead of throwing.
    if (std::filesystem::is_directory(installed, error)) return installed.lexically_normal().string();
    // Returned without a check; Run reports a data directory that does not exist.
    return HOLDOUT_SOURCE_DATA_DIR;
}

std::string DefaultSaveDir() {
    // An empty variable counts as unset, here and for HOME. With neither, the saves go to a
    // directory relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return (std::filesystem::path(xdg) / "holdout").string();
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return (std::filesystem::path(home) / ".local" / "share" / "holdout").string();
    }
    return "holdout-save";
}

}  // namespace holdout
