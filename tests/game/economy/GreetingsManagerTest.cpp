/*
 * Checks that Greet picks one of the manager's three children with a draw from the world's own
 * random generator and sets the "Greet" trigger on that child's animator alone. Each round
 * predicts the draw on a copy, so the real generator still stands at the same place when Greet
 * makes its own draw. The fixed seed keeps the sequence of rounds repeatable.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/economy/GreetingsManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "tests/support/EconomyFixture.h"
#include "tests/support/TestWorld.h"

namespace holdout {
namespace {

class GreetingsManagerTest : public test::EconomyTest {};

std::string Greeter(const char* name) {
    return std::string(R"({"name": ")") + name +
           R"(", "components": [{"class": "Animator", "Controller": "Greeter"}]})";
}

TEST_F(GreetingsManagerTest, GreetDrawsTheCharacterFromTheSharedGenerator) {
    WorldSettings settings;
    settings.seed = 1234;
    test::TestWorld game(
        {{"animation/Greeter.json", R"({"parameters": [{"name": "Greet", "type": "trigger"}]})"},
         {"scenes/main.json", R"({"objects": [{"name": "Greetings",
                              "components": [{"class": "GreetingsManager"}], "children": [)" +
                                  Greeter("A") + ", " + Greeter("B") + ", " + Greeter("C") + "]}]}"}},
        settings);
    game.Start();
    game.Step();
    SceneObject& greetings = *game->FindObject("Greetings");
    int greeted[3] = {0, 0, 0};
    for (int round = 0; round < 12; ++round) {
        // The same draw on a copy of the generator tells which child is due.
        Random draw = game->GetRandom();
        // The upper bound is left out, so the draw is 0, 1 or 2 and serves as the child's index.
        const int expected = draw.Range(0, 3);
        GreetingsManager::Instance()->Greet();
        for (int child = 0; child < 3; ++child) {
            Animator& animator =
                *greetings.GetChild(static_cast<std::size_t>(child)).GetComponent<Animator>();
            EXPECT_EQ(animator.GetBool("Greet"), child == expected)
                << "round " << round << ", child " << child;
            // No frame runs between rounds to use up the trigger, so without the reset it would
            // still read true when another child is due.
            animator.ResetTrigger("Greet");
        }
        ++greeted[expected];
    }
    for (int count : greeted) EXPECT_GT(count, 0) << "every character greets now and then";
}

}  // namespace
}  // namespace holdout
