#include "app/Runner.h"

#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <iostream>

#include "game/GameClasses.h"
#include "platform/PlatformClasses.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/scene/Content.h"
#include "platform/scene/LoadError.h"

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
}  // namespace

int RunHeadless(const RunOptions& options) {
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
        content = std::make_unique<Content>(std::make_unique<DirectorySource>(options.dataDir));
        content->LoadAll();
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

    WorldSettings settings;
    settings.seed = options.seed.value_or(TimeSeed());
    settings.developmentBuild = options.developmentBuild;
    World world(*content, settings);
    Log::Info("holdout: data {}, seed {}{}", options.dataDir, settings.seed,
              settings.developmentBuild ? ", development build" : "");

    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);

    try {
        world.LoadSceneNow(startScene);
    } catch (const LoadError& loadError) {
        std::cerr << "holdout: bad level data: " << loadError.what() << "\n";
        return 2;
    }

    // Without a limit the game runs until it quits or the process is asked to stop.
    std::optional<long long> frameLimit = options.frames;
    if (options.seconds) frameLimit = std::llround(*options.seconds / settings.fixedStep);
    long long frames = 0;
    while ((!frameLimit || frames < *frameLimit) && !world.IsQuitRequested() && !stopRequested) {
        world.Step();
        ++frames;
    }
    world.NotifyQuit();
    Log::Info("holdout: ran {} frames, {:.2f} s of game time", frames, world.GetTime().time);
    return 0;
}

}  // namespace holdout
