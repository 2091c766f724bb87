/*
 * Steps a one-object world eight frames and records after each whether the text is enabled, then
 * compares the readings with a fixed pattern. It runs twice, with the text authored shown and
 * authored hidden, to tell the authored flag from what the blinking sets.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace holdout::test {
namespace {

TEST(BlinkingTextTest, TextIsHiddenForTheFirstHalfOfEverySecond) {
    // Frames of a quarter second: 0.25, 0.5, ... 2.0 s.
    struct Case {
        bool authoredEnabled;
        std::vector<bool> enabled;
    };
    // The rows differ in the first entry alone: at 0.25 s the authored flag still stands, and from
    // 0.5 s both agree. The text is hidden at 1.0 and 1.25 s, shown at 1.5 and 1.75 s, and hidden
    // again at 2.0 s.
    const Case cases[] = {
        {true, {true, true, true, false, false, true, true, false}},
        {false, {false, true, true, false, false, true, true, false}},
    };
    for (const Case& c : cases) {
        TestWorld game({{"scenes/main.json", std::string(R"({"objects": [{"name": "Prompt", "components": [
                             {"class": "BlinkingText"}, {"class": "Text", "enabled": )") +
                                                 (c.authoredEnabled ? "true" : "false") + "}]}]}"}},
                       {.fixedStep = 0.25});
        game.Start();
        const Text& text = *game->FindObject("Prompt")->GetComponent<Text>();
        std::vector<bool> enabled;
        for (std::size_t frame = 0; frame < c.enabled.size(); ++frame) {
            game.Step();
            enabled.push_back(text.IsEnabled());
        }
        EXPECT_EQ(enabled, c.enabled) << "authored " << (c.authoredEnabled ? "shown" : "hidden");
    }
}

}  // namespace
}  // namespace holdout::test
