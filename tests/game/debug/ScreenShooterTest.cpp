/*
 * Plays the same scripted key presses into three worlds that differ in their settings, and
 * compares the screenshot file names each one requests. Requests are collected in a list that
 * outlives the single world, so each case looks only at the entries added during its own run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Device.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "tests/support/TestWorld.h"

namespace holdout {
namespace {

TEST(ScreenShooterTest, KeyMSavesAShotNamedByTheFrameInsideTheEditorOnly) {
    struct Case {
        const char* what;
        WorldSettings settings;
        std::vector<std::string> shots;
    };
    // M goes down in frames 3 and 8, which gives the two names. The frames in which it is merely
    // held add none.
    const Case cases[] = {
        {"inside the editor", {.editor = true}, {"3.png", "8.png"}},
        {"development build outside the editor", {.developmentBuild = true}, {}},
        {"release", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestWorld tw(
            {{"scenes/main.json",
              R"({"objects": [{"name": "Shooter", "components": [{"class": "ScreenShooter"}]}]})"}},
            c.settings);
        tw.Start();
        auto script = std::make_unique<ScriptedInput>();
        // Held over several frames, M takes one shot per press.
        script->KeyDown(InputMoment::Frame(3), Key::M)
            .KeyUp(InputMoment::Frame(6), Key::M)
            .KeyDown(InputMoment::Frame(8), Key::M);
        tw->GetSystem<Input>()->SetSource(std::move(script));
        // Remembers where this case begins, since requests from earlier cases stay in the list.
        const std::size_t before = Device::ScreenshotRequests().size();
        // Ten steps are enough to reach the second press in frame 8.
        tw.Step(10);
        const std::vector<std::string>& requests = Device::ScreenshotRequests();
        EXPECT_EQ(
            std::vector<std::string>(requests.begin() + static_cast<std::ptrdiff_t>(before), requests.end()),
            c.shots);
    }
}

}  // namespace
}  // namespace holdout
