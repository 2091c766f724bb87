#include "app/Runner.h"

#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>

#include "app/backend/GameWindow.h"
#include "app/backend/WindowSettings.h"
#include "game/GameClasses.h"
#include "game/bot/AutoPlayer.h"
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
// A signal handler may portably write this type. The loop reads it between steps, so a frame in
// progress is finished first.
volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) {
    stopRequested = 1;
}

int TimeSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // Keeping the low 31 bits makes the seed fit a non-negative int; the value wraps about every
    // 36 minutes.
    return static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(now).count() & 0x7FFFFFFF);
}

// The saves as a run started in a scene outside the build sees them: read from the save store, written
// to memory only, so that a test or demo scene leaves the player's progress as it was.
class UnsavedStore final : public PersistentStore {
public:
    explicit UnsavedStore(std::unique_ptr<PersistentStore> saves) : _saves(std::move(saves)) {}
    std::optional<int> Get(std::string_view key) override {
        auto it = _written.find(key);
        return it != _written.end() ? it->second : _saves->Get(key);
    }
    void Set(std::string_view key, int value) override { Write(key, value); }
    void Erase(std::string_view key) override { Write(key, std::nullopt); }

private:
    void Write(std::string_view key, std::optional<int> value) {
        _written.insert_or_assign(std::string(key), value);
        NotifyWrite(key, value);
    }

    std::unique_ptr<PersistentStore> _saves;
    std::map<std::string, std::optional<int>, std::less<>> _written;
};

std::unique_ptr<PersistentStore> OpenStore(const std::string& saveDir, bool keepWrites) {
    std::unique_ptr<PersistentStore> saves = SqliteStore::OpenSaveStore(saveDir);
    if (keepWrites) return saves;
    return std::make_unique<UnsavedStore>(std::move(saves));
}

// The save store and the analytics file of the run, installed while it lasts.
class RunServices {
public:
    RunServices(const std::string& saveDir, bool keepWrites)
        : _store(OpenStore(saveDir, keepWrites)), _analytics(saveDir) {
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
    int startScene = options.scene.value_or(0);
    // A scene that the build does not list joins it for this run, and the run saves nothing.
    bool outsideBuild = false;
    try {
        content = std::make_unique<Content>(std::make_unique<DirectorySource>(options.dataDir));
        if (!options.sceneName.empty()) {
            const int buildScenes = content->SceneCount();
            startScene = content->SceneNamed(options.sceneName);
            if (startScene < 0) {
                std::cerr << "holdout: --scene: no scene named " << options.sceneName << ": no file "
                          << content->Files().Describe(Content::ScenePath(options.sceneName)) << "\n";
                return 2;
            }
            outsideBuild = startScene >= buildScenes;
        }
        content->LoadAll();
    } catch (const LoadError& loadError) {
        std::cerr << "holdout: bad level data: " << loadError.what() << "\n";
        return 2;
    }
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
    RunServices services(options.saveDir, !outsideBuild);
    if (outsideBuild)
        Log::Info("holdout: scene {} is not in the build; this run saves no progress", options.sceneName);
    World world(*content, settings);
    // Nothing reads the draw lists of a run without a window.
    if (options.headless) world.SetDrawCollection(false);
    TraceCloser traceCloser;
    if (!options.traceFile.empty()) {
        std::string reason;
        if (!Trace::Open(options.traceFile, world.GetTime(), reason)) {
            std::cerr << "holdout: --trace: cannot write " << options.traceFile << ": " << reason << "\n";
            return 2;
        }
    }
    if (script) world.GetSystem<Input>()->SetSource(std::move(script));
    if (options.autoplay) {
        world.GetSystem<Input>()->SetSource(std::make_unique<AutoPlayer>(
            world, AutoPlayer::Options{.reactionSeconds = options.botReaction,
                                       .aimErrorDegrees = static_cast<float>(options.botAimError),
                                       .attempts = options.botAttempts}));
    }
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
