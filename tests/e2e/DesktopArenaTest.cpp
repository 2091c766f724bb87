// The shipped desktop arena in-process, where a run's trace cannot show what goes wrong: the view as the
// player sees it from the main camera.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/desktop/CameraController.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "platform/scene/Content.h"
#include "platform/scene/FileSource.h"
#include "tests/support/TestWorld.h"

namespace holdout {
namespace {

class DesktopArenaTest : public ::testing::Test {
protected:
    DesktopArenaTest() : content(std::make_unique<DirectorySource>(HOLDOUT_SOURCE_DATA_DIR)) {
        test::RegisterAllClasses();
        const int scene = content.SceneNamed("desktop");
        content.LoadAll();
        WorldSettings settings;
        settings.seed = 1;
        world = std::make_unique<World>(content, settings);
        auto script = std::make_unique<ScriptedInput>("play");
        play = script.get();
        world->GetSystem<Input>()->SetSource(std::move(script));
        world->LoadSceneNow(scene);
    }

    SceneObject& At(std::string_view path) const {
        SceneObject* object = world->FindObject(path);
        if (!object) throw std::runtime_error("no object at " + std::string(path));
        return *object;
    }
    float ViewHeight() const { return Camera::Main(*world)->GetTransform().GetPosition().y; }
    void StepTo(std::uint64_t frame) {
        while (world->GetTime().frameCount < frame) world->Step();
    }

    Content content;
    std::unique_ptr<World> world;
    ScriptedInput* play = nullptr;
};

// The crouch and the shake both move the view: crouched, the zoomed fire's shakes must not lift it back
// to standing height between shots.
TEST_F(DesktopArenaTest, ACrouchedViewStaysDownWhileTheZoomedFireShakesIt) {
    play->KeyDown(InputMoment::Frame(10), Key::C).KeyUp(InputMoment::Frame(11), Key::C);
    play->Press(InputMoment::Frame(60), {0, 0}, 1).Press(InputMoment::Frame(80), {0, 0}, 0);
    StepTo(5);
    const float standing = ViewHeight();
    StepTo(60);
    const float crouched = ViewHeight();
    EXPECT_NEAR(crouched, standing - 2.0f, 0.1f);
    const CameraController& controller = *At("Character/CameraPivot").GetComponent<CameraController>();
    int shaking = 0;
    for (std::uint64_t frame = 61; frame <= 200; ++frame) {
        StepTo(frame);
        shaking += controller.canShake;
        EXPECT_NEAR(ViewHeight(), crouched, 0.1f) << "frame " << frame;
    }
    EXPECT_GT(shaking, 10) << "the zoomed shots shook the view";
}

}  // namespace
}  // namespace holdout
