#include "app/Runner.h"

#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/backend/GameWindow.h"
#include "app/backend/WindowSettings.h"
#include "game/GameClasses.h"
#include "platform/PlatformClasses.h"
#include "platform/analytics/JsonlAnalytics.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Services.h"
#include "platform/core/Trace.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptError.h"
#include "platform/scene/Content.h"
#include "platform/scene/LoadError.h"
#include "platform/store/SqliteStore.h"

namespace holdout {

namespace {
volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) {
    stopRequested = 1;
}

int TimeSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(now).count() & 0x7FFFFFFF);
}

// The save store and the analytics file of the run, installed while it lasts.
class RunServices {
public:
    explicit RunServices(const std::string& saveDir)
        : _store(SqliteStore::OpenSaveStore(saveDir)), _analytics(saveDir) {
        Services::Install({.store = _store.get(), .analytics = &_analytics});
    }
    ~RunServices() { Services::Install({}); }
    RunServices(const RunServices&) = delete;
    RunServices& operator=(const RunServices&) = delete;

private:
    std::unique_ptr<PersistentStore> _store;
    JsonlAnalytics _analytics;
};

// Ends the trace before the world it is stamped from goes.
struct TraceCloser {
    TraceCloser() = default;
    TraceCloser(const TraceCloser&) = delete;
    TraceCloser& operator=(const TraceCloser&) = delete;
    ~TraceCloser() { Trace::Close(); }
};

std::unique_ptr<Content> LoadContent(const std::string& dataDir) {
    auto content = std::make_unique<Content>(std::make_unique<DirectorySource>(dataDir));
    content->LoadAll();
    return content;
}
}  // namespace

int Run(const RunOptions& options) {
    // Caught from the start, so that a stop asked for while the data loads ends the run at its first
    // frame instead of killing it.
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    Registry& registry = Registry::Get();
    RegisterPlatformClasses(registry);
    RegisterGameClasses(registry);
    if (options.schema) {
        std::cout << registry.SchemaJson() << "\n";
        return 0;
    }

    std::error_code error;
    if (!std::filesystem::is_directory(options.dataDir, error)) {
        std::cerr << "holdout: --data: no such directory: " << options.dataDir << "\n";
        return 2;
    }
    std::unique_ptr<Content> content;
    try {
        content = LoadContent(options.dataDir);
    } catch (const LoadError& loadError) {
        std::cerr << "holdout: bad level data: " << loadError.what() << "\n";
        return 2;
    }
    const int startScene = options.scene.value_or(0);
    if (startScene >= content->SceneCount()) {
        std::cerr << "holdout: --scene: expected a scene index from 0 to " << content->SceneCount() - 1
                  << ", got " << startScene << "\n";
        return 2;
    }
    std::unique_ptr<ScriptedInput> script;
    if (!options.inputFile.empty()) {
        try {
            script = InputScript::Read(options.inputFile);
        } catch (const InputScriptError& scriptError) {
            std::cerr << "holdout: --input: " << scriptError.what() << "\n";
            return 2;
        }
    }

    WorldSettings settings;
    settings.seed = options.seed.value_or(TimeSeed());
    settings.editor = options.editor;
    settings.developmentBuild = options.developmentBuild || options.editor;
    RunServices services(options.saveDir);
    World world(*content, settings);
    TraceCloser traceCloser;
    if (!options.traceFile.empty()) {
        std::string reason;
        if (!Trace::Open(options.traceFile, world.GetTime(), reason)) {
            std::cerr << "holdout: --trace: cannot write " << options.traceFile << ": " << reason << "\n";
            return 2;
        }
    }
    if (script) world.GetSystem<Input>()->SetSource(std::move(script));
    Log::Info("holdout: data {}, seed {}{}", options.dataDir, settings.seed,
              settings.editor             ? ", inside the editor"
              : settings.developmentBuild ? ", development build"
                                          : "");

    std::optional<long long> frameLimit = options.frames;
    if (options.seconds) frameLimit = std::llround(*options.seconds / settings.fixedStep);

    // The window comes before the first scene, so that the game screen has the window's size from
    // the first frame on.
    std::unique_ptr<GameWindow> window;
    if (!options.headless) {
        GameWindow::Options windowOptions;
        windowOptions.saveDir = options.saveDir;
        windowOptions.settingsFile = WindowSettings::DefaultFile();
        windowOptions.screenshots = options.screenshots;
        windowOptions.frameLimited = frameLimit.has_value();
        windowOptions.liveInput = !world.GetSystem<Input>()->GetSource();
        windowOptions.stopRequested = &stopRequested;
        std::string problem;
        window = GameWindow::Open(windowOptions, world, problem);
        if (!window) {
            std::cerr << "holdout: " << problem << "\n"
                      << "Run 'holdout --headless' to play without a window.\n";
            return 1;
        }
    }

    try {
        world.LoadSceneNow(startScene);
    } catch (const LoadError& loadError) {
        std::cerr << "holdout: bad level data: " << loadError.what() << "\n";
        return 2;
    }

    // Without a limit the game runs until it quits, its window closes or the process is asked to
    // stop. However the run ends, the game hears that it quits. A window only adds what happens
    // around each frame: the world's steps, and so the trace, are those of a headless run.
    long long frames = 0;
    while ((!frameLimit || frames < *frameLimit) && !world.IsQuitRequested() && !stopRequested) {
        if (window && !window->BeginFrame()) break;
        world.Step();
        ++frames;
        if (window) window->EndFrame();
    }
    world.NotifyQuit();
    Log::Info("holdout: ran {} frames, {:.2f} s of game time", frames, world.GetTime().time);
    return 0;
}

}  // namespace holdout
