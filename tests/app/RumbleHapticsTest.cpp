/*
 * Checks that RumbleHaptics turns presets and plain vibration into motor settings as its Update is
 * called with the time. A virtual controller stands at the far end of SDL, and its callback
 * appends each setting to a shared list that the tests compare. No real device is needed.
 */
#include "app/backend/RumbleHaptics.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace holdout {
namespace {

struct Rumble {
    Uint16 low;
    Uint16 high;
    friend bool operator==(const Rumble&, const Rumble&) = default;
};
// Global because the callback is a plain function pointer and gets no fixture; SetUp empties it
// for each test.
std::vector<Rumble> rumbles;

int RecordRumble(void*, Uint16 low, Uint16 high) {
    rumbles.push_back({low, high});
    return 0;
}

// SDL's virtual game controller, whose rumble callback records each motor setting.
class RumbleHapticsTest : public ::testing::Test {
protected:
    // The order matters: SDL must be running before the device is attached, and the device
    // attached before it can be opened. The list is cleared last, so it holds only what the test
    // causes.
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.Rumble = &RecordRumble;
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(index, 0) << SDL_GetError();
        controller = SDL_GameControllerOpen(index);
        ASSERT_NE(controller, nullptr) << SDL_GetError();
        rumbles.clear();
    }
    // GoogleTest calls this even when an ASSERT in SetUp failed, hence the null check. The
    // controller is closed while SDL is still up.
    void TearDown() override {
        if (controller) SDL_GameControllerClose(controller);
        SDL_Quit();
    }
    SDL_GameController* controller = nullptr;
};

TEST_F(RumbleHapticsTest, APresetPlaysItsStepsOneAfterAnotherFromTheFrameLoop) {
    RumbleHaptics haptics;
    haptics.SetController(controller);
    haptics.PlayPreset(1, false);
    const RumbleHaptics::Pattern& success = RumbleHaptics::PatternFor(1);
    // Fatal, since steps 0 to 2 are read below.
    ASSERT_EQ(success.count, 3);
    // The clock is the test's own, so no real time passes. The first step must last longer than 10
    // ms for the second Update to fall inside it.
    unsigned long long now = 1000;
    haptics.Update(now);
    haptics.Update(now + 10);  // still the first step
    now += static_cast<unsigned long long>(success.steps[0].milliseconds);
    haptics.Update(now);
    now += static_cast<unsigned long long>(success.steps[1].milliseconds);
    haptics.Update(now);
    EXPECT_TRUE(haptics.IsPlaying());
    now += static_cast<unsigned long long>(success.steps[2].milliseconds);
    haptics.Update(now);
    EXPECT_FALSE(haptics.IsPlaying());
    // Three steps give three settings: the middle one is a pause with both motors at 0, and the
    // end of the pattern adds no fourth.
    const std::vector<Rumble> expected = {{19661, 39321}, {0, 0}, {32768, 65535}};
    EXPECT_EQ(rumbles, expected);
}

TEST_F(RumbleHapticsTest, PlainVibrationRumblesBothMotorsAndNoControllerRumblesNothing) {
    RumbleHaptics haptics;
    haptics.SetController(controller);
    haptics.Vibrate();
    haptics.Update(0);
    EXPECT_EQ(rumbles, (std::vector<Rumble>{{65535, 65535}}));

    // Without a controller a preset is not left playing, and the list still holds the one entry
    // from before.
    haptics.SetController(nullptr);
    haptics.PlayPreset(6, true);
    haptics.Update(1000);
    EXPECT_FALSE(haptics.IsPlaying());
    EXPECT_EQ(rumbles.size(), 1u);
}

}  // namespace
}  // namespace holdout
