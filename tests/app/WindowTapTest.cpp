// The real window path under an X server (Xvfb): a tap pushed through SDL's event queue, as a mouse
// would send it, lands on the call-to-action and starts the level. The test runs itself again under
// xvfb-run, so it needs no display of its own. The screenshot key saves the frame it is pressed in.

#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/backend/GameWindow.h"
#include "game/GameClasses.h"
#include "game/flow/GameManager.h"
#include "platform/PlatformClasses.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/scene/Content.h"
#include "tests/support/RunCommand.h"
#include "tests/support/ScratchDir.h"

namespace holdout::test {
namespace {

constexpr const char* ChildFlag = "HOLDOUT_XVFB_CHILD";

void PushMouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
    }
    SDL_PushEvent(&event);
}

TEST(WindowTapTest, ATapThroughSdlEventsStartsTheLevelFromTheCallToAction) {
    if (!std::getenv(ChildFlag)) {
        const CommandResult run =
            RunCommand(std::string(ChildFlag) +
                       "=1 SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x1024x24' "
                       "/proc/" +
                       std::to_string(getpid()) + "/exe --gtest_filter=WindowTapTest.*");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return;
    }
    const ScratchDir dir;
    setenv("XDG_PICTURES_DIR", (dir.Path() / "pictures").c_str(), 1);
    dir.Write("holdout/settings.json", R"({"window_width": 540, "window_height": 960})");
    Registry& registry = Registry::Get();
    RegisterPlatformClasses(registry);
    RegisterGameClasses(registry);
    Content content(std::make_unique<DirectorySource>(HOLDOUT_SOURCE_DATA_DIR));
    content.LoadAll();
    World world(content, WorldSettings{3});
    GameWindow::Options options;
    options.saveDir = (dir.Path() / "save").string();
    options.settingsFile = (dir.Path() / "holdout" / "settings.json").string();
    options.frameLimited = true;
    std::string problem;
    const std::unique_ptr<GameWindow> window = GameWindow::Open(options, world, problem);
    ASSERT_NE(window, nullptr) << problem;
    world.LoadSceneNow(0);
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(window->BeginFrame());
            world.Step();
            window->EndFrame();
        }
    };
    frames(10);
    const GameManager* game = world.FindComponent<GameManager>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetCurrentGameState(), GameState::Idle);
    PushMouse(SDL_MOUSEMOTION, 270, 600);
    PushMouse(SDL_MOUSEBUTTONDOWN, 270, 600);
    frames(2);
    PushMouse(SDL_MOUSEBUTTONUP, 270, 600);
    frames(2);
    // Started: in play, or already won where the level has nobody to fight.
    EXPECT_NE(game->GetCurrentGameState(), GameState::Idle);

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F12;
    SDL_PushEvent(&key);
    frames(1);
    const auto shot =
        dir.Path() / "pictures" / "Holdout" / (std::to_string(world.GetTime().frameCount) + ".png");
    EXPECT_TRUE(std::filesystem::exists(shot)) << shot;
}

}  // namespace
}  // namespace holdout::test
