/*
 * Checks vibration through a recorder installed in place of a haptics backend: a test does
 * something and compares the whole list of calls the recorder received. The presets play only when
 * the stored Vibe is exactly 1, while the icons of the switch show any non-zero value as on. Tests
 * that go through the fixture's Start begin with an emptied list; those about preparing and
 * releasing generators start their world by hand, because the calls made at creation are what they
 * look at.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/economy/HapticManager.h"
#include "game/economy/HapticPresets.h"
#include "game/flow/PlayerPrefsManager.h"
#include "platform/core/Device.h"
#include "platform/core/SceneObject.h"
#include "platform/haptics/RecordingHaptics.h"
#include "tests/support/EconomyFixture.h"
#include "tests/support/TestWorld.h"

namespace holdout {
namespace {

using Call = RecordingHaptics::Call;
using Kind = RecordingHaptics::CallKind;

constexpr const char* HapticScene = R"({"objects": [
    {"name": "Haptics", "components": [
        {"class": "HapticPresets", "debugTextBox": "Info"},
        {"class": "HapticManager", "VibeOnIcon": "Icons/On", "VibeOffIcon": "Icons/Off"}]},
    {"name": "Info", "components": [{"class": "RichText"}]},
    {"name": "Icons", "children": [{"name": "On"}, {"name": "Off"}]}
]})";

// The recorder is installed once the members exist and taken out in the destructor's body, which
// runs before the members are destroyed. The package therefore holds no pointer to the recorder by
// the time the recorder goes.
class HapticsTest : public test::EconomyTest {
protected:
    HapticsTest() { HapticsPackage::Install(&haptics); }
    ~HapticsTest() override { HapticsPackage::Install(nullptr); }

    // Creation and the first frame make calls of their own, such as preparing the generators.
    // Clearing the list last leaves a test with only the calls it causes itself.
    void Start() {
        game.Start();
        game.Step();
        presets = HapticPresets::Instance();
        haptics.Clear();
    }
    bool OnIconShown() { return game->FindObject("Icons/On")->IsActiveSelf(); }
    bool OffIconShown() { return game->FindObject("Icons/Off")->IsActiveSelf(); }

    // The 33 is the API level the recorder reports; it turns up again in the text of the "Info"
    // label.
    RecordingHaptics haptics{33};
    test::TestWorld game{{{"scenes/main.json", HapticScene}}};
    HapticPresets* presets = nullptr;
};

// Pairs a method with the preset number it must pass on. The lambdas in the table capture nothing,
// so they convert to plain function pointers.
struct Trigger {
    const char* name;
    void (*trigger)(HapticPresets&);
    int preset;
};
const Trigger Presets[] = {
    {"TriggerSelection", [](HapticPresets& h) { h.TriggerSelection(); }, 0},
    {"TriggerSuccess", [](HapticPresets& h) { h.TriggerSuccess(); }, 1},
    {"TriggerWarning", [](HapticPresets& h) { h.TriggerWarning(); }, 2},
    {"TriggerFailure", [](HapticPresets& h) { h.TriggerFailure(); }, 3},
    {"TriggerLightImpact", [](HapticPresets& h) { h.TriggerLightImpact(); }, 4},
    {"TriggerMediumImpact", [](HapticPresets& h) { h.TriggerMediumImpact(); }, 5},
    {"TriggerHeavyImpact", [](HapticPresets& h) { h.TriggerHeavyImpact(); }, 6},
};

TEST_F(HapticsTest, PresetsPlayTheirNumberWithoutFallbackOnlyWhenVibeIsOne) {
    Start();
    // 2 and -1 are in the list to show that being non-zero is not enough for a preset to play.
    for (int vibe : {1, 0, 2, -1}) {
        PlayerPrefsManager::SetVibe(vibe);
        for (const Trigger& t : Presets) {
            haptics.Clear();
            t.trigger(*presets);
            const std::vector<Call> expected =
                vibe == 1 ? std::vector<Call>{{Kind::PlayPreset, t.preset, false}} : std::vector<Call>{};
            EXPECT_EQ(haptics.Calls(), expected) << t.name << " with Vibe " << vibe;
        }
        haptics.Clear();
        presets->TriggerVibrate();
        const std::vector<Call> vibrated =
            vibe == 1 ? std::vector<Call>{{Kind::Vibrate}} : std::vector<Call>{};
        EXPECT_EQ(haptics.Calls(), vibrated) << "TriggerVibrate with Vibe " << vibe;

        haptics.Clear();
        // The device's count is not reset between rounds, so the test compares it with the value
        // just before the call.
        const int vibrations = Device::VibrationCount();
        presets->TriggerDefault();
        EXPECT_EQ(Device::VibrationCount(), vibrations + 1)
            << "the phone vibrates whatever Vibe " << vibe << " says";
        EXPECT_TRUE(haptics.Calls().empty()) << "the plain vibration is the phone's, not the package's";
    }
}

TEST_F(HapticsTest, SwitchShowsAnyNonZeroAsOnAndStoresOnlyZeroOrOne) {
    // Stored before the start, so that the icons take their first state from it.
    PlayerPrefsManager::SetVibe(2);
    Start();
    EXPECT_TRUE(OnIconShown());
    EXPECT_FALSE(OffIconShown());
    presets->TriggerLightImpact();
    EXPECT_TRUE(haptics.Calls().empty()) << "2 shows as on but silences the presets";

    auto& manager = *HapticManager::Instance();
    // The switch goes by on or off, not by the number: 2 counts as on and becomes 0, then 0
    // becomes 1. The 2 does not come back, so the presets play again after the second switch.
    manager.SwitchVibe();
    EXPECT_EQ(PlayerPrefsManager::GetVibe(), 0);
    EXPECT_FALSE(OnIconShown());
    EXPECT_TRUE(OffIconShown());
    manager.SwitchVibe();
    EXPECT_EQ(PlayerPrefsManager::GetVibe(), 1);
    EXPECT_TRUE(OnIconShown());
    EXPECT_FALSE(OffIconShown());
    presets->TriggerLightImpact();
    EXPECT_EQ(haptics.Calls(), (std::vector<Call>{{Kind::PlayPreset, 4, false}}));
}

TEST_F(HapticsTest, FreshStoreShowsVibrationOn) {
    Start();
    EXPECT_TRUE(OnIconShown());
    EXPECT_FALSE(OffIconShown());
}

TEST_F(HapticsTest, GeneratorsArePreparedOnCreationAndReleasedOnSwitchOff) {
    game.Start();
    // The generators are prepared during the start, before any frame has run; the label is checked
    // only after the first one.
    EXPECT_EQ(haptics.Calls(), (std::vector<Call>{{Kind::PrepareGenerators}}));
    game.Step();
    EXPECT_EQ(test::LabelAt(game.GetWorld(), "Info"), "Platform : API version 33 False");
    haptics.Clear();
    game->FindObject("Haptics")->SetActive(false);
    EXPECT_EQ(haptics.Calls(), (std::vector<Call>{{Kind::ReleaseGenerators}}));
}

TEST_F(HapticsTest, DuplicateNeitherPreparesNorReleases) {
    // The fixture's own world is not started here, so the recorded calls all come from this second
    // world.
    test::TestWorld twice({{"scenes/main.json", R"({"objects": [
        {"name": "First", "components": [{"class": "HapticPresets"}]},
        {"name": "Second", "components": [{"class": "HapticPresets"}]}]})"}});
    twice.Start();
    // After these frames the second object is gone, and its removal has added no release to the
    // list.
    twice.Step(2);
    EXPECT_EQ(twice->FindObject("Second"), nullptr);
    EXPECT_EQ(haptics.Calls(), (std::vector<Call>{{Kind::PrepareGenerators}, {Kind::ApiLevel}}))
        << "the instance's generators stay prepared";
}

}  // namespace
}  // namespace holdout
