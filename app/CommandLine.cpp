#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace holdout {

ParsedCommandLine ParseCommandLine(int argc, char** argv) {
    CLI::App app{"Holdout: a zombie shooter fought from cover.", "holdout"};
    RunOptions options;
    long long frames = 0;
    double seconds = 0.0;
    int seed = 0;
    int scene = 0;

    app.add_flag("--headless", options.headless, "Run without a window, on a fixed 1/60 s clock");
    auto* framesOption = app.add_option("--frames", frames, "Stop after N frames")->type_name("N");
    auto* secondsOption =
        app.add_option("--seconds", seconds, "Stop after S seconds of game time")->type_name("S");
    framesOption->excludes(secondsOption);
    app.add_option("--data", options.dataDir,
                   "Level data directory (default: the installed or source-tree data/)")
        ->type_name("DIR");
    app.add_option("--save-dir", options.saveDir, "Save directory (default: $XDG_DATA_HOME/holdout)")
        ->type_name("DIR");
    auto* seedOption = app.add_option("--seed", seed, "Seed of the shared random generator")->type_name("N");
    app.add_flag("--dev", options.developmentBuild, "Run as a development build");
    app.add_flag("--editor", options.editor,
                 "Run as if inside the authoring editor (implies --dev; enables editor-only tools)");
    auto* sceneOption =
        app.add_option("--scene", scene, "Start in this scene of the build")->type_name("INDEX");
    app.add_option("--input", options.inputFile, "Play the input script FILE (see docs/input-script.md)")
        ->type_name("FILE");
    app.add_option("--trace", options.traceFile, "Write one JSON line per observable event to FILE")
        ->type_name("FILE");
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
    auto usageError = [](const std::string& message) {
        std::cerr << "holdout: " << message << "\n"
                  << "Run 'holdout --help' for the options.\n";
        return ParsedCommandLine{std::nullopt, 2};
    };
    if (frames < 0) return usageError("--frames: expected a number of frames of at least 0");
    if (!(seconds >= 0.0) || !std::isfinite(seconds))
        return usageError("--seconds: expected a number of seconds of at least 0");
    if (scene < 0) return usageError("--scene: expected a scene index of at least 0");
    for (const std::string& shot : screenshots) {
        const std::size_t colon = shot.find(':');
        long long frame = 0;
        std::size_t used = 0;
        try {
            if (colon != std::string::npos) frame = std::stoll(shot.substr(0, colon), &used);
        } catch (const std::exception&) {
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
    std::stable_sort(options.screenshots.begin(), options.screenshots.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    if (*framesOption) options.frames = frames;
    if (*secondsOption) options.seconds = seconds;
    if (*seedOption) options.seed = seed;
    if (*sceneOption) options.scene = scene;
    if (options.dataDir.empty()) options.dataDir = DefaultDataDir(argc > 0 ? argv[0] : "holdout");
    if (options.saveDir.empty()) options.saveDir = DefaultSaveDir();
    return ParsedCommandLine{options, 0};
}

std::string DefaultDataDir(const char* argv0) {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", error);
    const std::filesystem::path base = error ? std::filesystem::path(argv0).parent_path() : exe.parent_path();
    const std::filesystem::path installed = base / ".." / "share" / "holdout" / "data";
    if (std::filesystem::is_directory(installed, error)) return installed.lexically_normal().string();
    return HOLDOUT_SOURCE_DATA_DIR;
}

std::string DefaultSaveDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return (std::filesystem::path(xdg) / "holdout").string();
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return (std::filesystem::path(home) / ".local" / "share" / "holdout").string();
    }
    return "holdout-save";
}

}  // namespace holdout
