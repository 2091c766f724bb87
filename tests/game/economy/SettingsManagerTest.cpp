/*
 * Checks that OpenCloseSettings turns the "Open" flag of the panel's animator into its opposite on
 * each call. The manager finds the panel through its "Anim" field, and the flag starts out false.
 */
#include <gtest/gtest.h>

#include "game/economy/SettingsManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "tests/support/EconomyFixture.h"
#include "tests/support/TestWorld.h"

namespace holdout {
namespace {

class SettingsManagerTest : public test::EconomyTest {};

TEST_F(SettingsManagerTest, EachCallFlipsThePanelsOpenFlag) {
    test::TestWorld game({
        {"animation/Panel.json", R"({"parameters": [{"name": "Open", "type": "bool"}]})"},
        {"scenes/main.json", R"({"objects": [
            {"name": "Settings", "components": [{"class": "SettingsManager", "Anim": "Panel"}]},
            {"name": "Panel", "components": [{"class": "Animator", "Controller": "Panel"}]}]})"},
    });
    game.Start();
    game.Step();
    auto& settings = *game->FindObject("Settings")->GetComponent<SettingsManager>();
    const Animator& panel = *game->FindObject("Panel")->GetComponent<Animator>();
    // No frame runs between the calls, so the flag must change within the call itself. The third
    // call shows that a closed panel opens again.
    for (bool open : {true, false, true}) {
        settings.OpenCloseSettings();
        EXPECT_EQ(panel.GetBool("Open"), open);
    }
}

}  // namespace
}  // namespace holdout
