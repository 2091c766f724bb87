/*
 * Tests how scripted finger events become touch-down, touch-move and touch-up events, and how the
 * game's state gates them. The fixture starts a small world and writes each event as text into one
 * list, so a comparison checks kind, order and motion together. Two of the tests build worlds of
 * their own, one for each case, because screen width or game state has to differ between cases.
 * Events are queued by frame number, so the Step counts decide which of them have happened at each
 * check.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "game/flow/GameManager.h"
#include "game/player/PlayerInput.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/input/ScriptedInput.h"
#include "tests/game/player/RigFixture.h"
#include "tests/support/TestWorld.h"

namespace holdout {
namespace {

using test::ScriptInput;

constexpr const char* Scene = R"({"objects": [
    {"name": "Game", "components": [{"class": "GameManager"}]},
    {"name": "Player", "components": [{"class": "PlayerInput"}]}
]})";

constexpr glm::vec2 Centre{540.0f, 960.0f};

class PlayerInputTest : public test::RigTest {
protected:
    // The listeners are added before any frame runs, so the list holds everything raised from
    // frame 1 on. The level is not started here; each test chooses when play begins.
    PlayerInputTest() : world({{"scenes/main.json", Scene}}) {
        world.Start();
        input = world->FindObject("Player")->GetComponent<PlayerInput>();
        input->OnTouchDown.AddListener([this] { events.push_back("down"); });
        input->OnTouchUp.AddListener([this] { events.push_back("up"); });
        input->OnTouchMove.AddListener([this](glm::vec2 motion) {
            events.push_back(fmt::format("move({:g}, {:g})", motion.x, motion.y));
        });
    }

    GameManager& Game() { return *GameManager::Instance(); }

    test::TestWorld world;
    PlayerInput* input = nullptr;
    std::vector<std::string> events;
};

TEST_F(PlayerInputTest, FingerDuringPlayGivesOneDownAMoveEveryHeldFrameAndOneUp) {
    Game().StartLevel();
    // Held in frames 1 to 3, which gives one "down" and three moves. Frame 4 adds only the "up",
    // for five entries in all, so the frame of the lift gives no move.
    ScriptInput(world.GetWorld()).Press(InputMoment::Frame(1), Centre).Release(InputMoment::Frame(4), Centre);
    world.Step(3);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "move(0, 0)", "move(0, 0)", "move(0, 0)"}))
        << "a still finger still moves, by nothing";
    EXPECT_TRUE(input->IsTapOn());

    world.Step();
    EXPECT_EQ(events.back(), "up");
    EXPECT_EQ(events.size(), 5u);
    EXPECT_FALSE(input->IsTapOn());
    EXPECT_EQ(input->TouchVelocity(), glm::vec2(0.0f));
}

TEST_F(PlayerInputTest, MotionIsTheSameShareOfTheScreenOnAnyWidth) {
    struct Case {
        int width;
        glm::vec2 pixels;
        glm::vec2 motion;
    };
    // The pointer axes give 0.1 units a pixel: 108 pixels on a 1080-wide screen are 10.8 units.
    const Case cases[] = {
        {1080, {108, 0}, {10, 0}},
        {540, {54, 0}, {10, 0}},
        {2160, {-216, 108}, {-10, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        Screen::SetSize(c.width, 1920);
        test::TestWorld tw({{"scenes/main.json", Scene}});
        tw.Start();
        PlayerInput& player = *tw->FindObject("Player")->GetComponent<PlayerInput>();
        GameManager::Instance()->StartLevel();
        const glm::vec2 from{100.0f, 100.0f};
        ScriptInput(tw.GetWorld())
            .Press(InputMoment::Frame(1), from)
            .Move(InputMoment::Frame(2), from + c.pixels);
        tw.Step(2);
        EXPECT_NEAR(player.TouchVelocity().x, c.motion.x, 1e-4f);
        EXPECT_NEAR(player.TouchVelocity().y, c.motion.y, 1e-4f);
    }
    // The size is shared by the whole process, so it has to be put back for later tests. The
    // checks above are EXPECTs, so a failed one still gets here.
    Screen::SetSize(Screen::DefaultWidth, Screen::DefaultHeight);
}

TEST_F(PlayerInputTest, OutsidePlayTheFingerIsIgnored) {
    struct Case {
        const char* state;
        void (*reach)(GameManager&);
    };
    // Win and Fail are reached through StartLevel, so the finger meets a game that has left play,
    // not one that never began.
    const Case cases[] = {
        {"Idle", [](GameManager&) {}},
        {"Win",
         [](GameManager& game) {
             game.StartLevel();
             game.Win();
         }},
        {"Fail",
         [](GameManager& game) {
             game.StartLevel();
             game.Fail();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        test::TestWorld tw({{"scenes/main.json", Scene}});
        tw.Start();
        PlayerInput& player = *tw->FindObject("Player")->GetComponent<PlayerInput>();
        int raised = 0;
        player.OnTouchDown.AddListener([&] { ++raised; });
        player.OnTouchMove.AddListener([&](glm::vec2) { ++raised; });
        player.OnTouchUp.AddListener([&] { ++raised; });
        c.reach(*GameManager::Instance());
        ScriptInput(tw.GetWorld())
            .Press(InputMoment::Frame(1), Centre)
            .Move(InputMoment::Frame(2), Centre + glm::vec2(50, 0))
            .Release(InputMoment::Frame(3), Centre);
        // Covers the press, the move and the lift, plus one frame in which a late event would
        // still be caught.
        tw.Step(4);
        EXPECT_EQ(raised, 0);
        EXPECT_FALSE(player.IsTapOn());
    }
}

TEST_F(PlayerInputTest, ChangesOutsidePlayAreReportedOnTheFirstFrameOfPlay) {
    // The press falls in frame 1, before play, and the lift in frame 5, between two spells of
    // play.
    ScriptInput(world.GetWorld()).Press(InputMoment::Frame(1), Centre).Release(InputMoment::Frame(5), Centre);
    world.Step(2);
    EXPECT_TRUE(events.empty());

    Game().StartLevel();
    // Frame 3 reports the finger that has been down since frame 1, with a move in the same frame.
    world.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"down", "move(0, 0)"})) << "held when play began";

    Game().Win();
    world.Step(3);  // lifted in frame 5, outside play
    // The finger is up already, but outside play the tap state is frozen along with the events.
    // The first frame of the next spell compares the finger with that state and reports the "up"
    // then.
    EXPECT_TRUE(input->IsTapOn());
    EXPECT_EQ(events.size(), 2u);

    Game().StartLevel();
    world.Step();
    EXPECT_EQ(events.back(), "up");
    EXPECT_FALSE(input->IsTapOn());
}

}  // namespace
}  // namespace holdout
