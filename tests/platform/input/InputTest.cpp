/*
 * Drives the input system with scripted presses, moves and key changes, and checks what it reports
 * after each world step. A test usually fills a script, steps the world frame by frame and
 * compares either a short text per frame or the axis and button values. Events are queued by frame
 * number or by game time, and the first step after the start is frame 1. The remaining tests cover
 * the cursor lock, which needs no script.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "tests/support/TestWorld.h"

namespace holdout::test {
namespace {

// "held down up" of pointer button 0 in this frame.
std::string Pointer(const Input& input) {
    // The first operand is made a std::string because two string literals cannot be joined with +.
    // A release frame reads "- up": the button is no longer held while its up flag is set.
    return std::string(input.GetMouseButton(0) ? "held" : "-") +
           (input.GetMouseButtonDown(0) ? " down" : "") + (input.GetMouseButtonUp(0) ? " up" : "");
}

std::string PointerAndSpace(const Input& input) {
    return Pointer(input) + " | " + (input.GetKey(Key::Space) ? "space" : "-") +
           (input.GetKeyDown(Key::Space) ? " down" : "") + (input.GetKeyUp(Key::Space) ? " up" : "");
}

// A world fed by a script, with a one-line summary of the input state per frame.
class InputTest : public ::testing::Test {
protected:
    InputTest() : _world({}) {
        _world.Start();
        _input = _world->GetSystem<Input>();
    }

    // Ownership moves to the input system, but the object stays where it is on the heap, so the
    // reference taken before the move can still be used to queue events. Calling this again
    // installs a fresh, empty script.
    ScriptedInput& Script() {
        auto script = std::make_unique<ScriptedInput>();
        ScriptedInput& kept = *script;
        _input->SetSource(std::move(script));
        return kept;
    }

    // Steps `frames` frames and describes each.
    std::vector<std::string> Frames(int frames, std::string (*describe)(const Input&)) {
        std::vector<std::string> seen;
        for (int i = 0; i < frames; ++i) {
            _world.Step();
            seen.push_back(describe(*_input));
        }
        return seen;
    }

    TestWorld _world;
    Input* _input = nullptr;
};

using Seen = std::vector<std::string>;

TEST_F(InputTest, PressAndReleaseGiveOneDownAndOneUpFrame) {
    Script().Press(InputMoment::Frame(2), {10, 10}).Release(InputMoment::Frame(4), {10, 10});
    // Entry i of the list is frame i + 1. The press in frame 2 is down for that frame, merely held
    // in frame 3, and the release shows in frame 4.
    EXPECT_EQ(Frames(5, &Pointer), (Seen{"-", "held down", "held", "- up", "-"}));
}

TEST_F(InputTest, ChangesWithinOneFrameAreSpreadOverFramesInOrder) {
    // A tap and a key press queued for the same frame: neither edge is lost, and the key waits for the
    // release before it.
    Script()
        .Press(InputMoment::Frame(2), {10, 10})
        .Release(InputMoment::Frame(2), {10, 10})
        .KeyDown(InputMoment::Frame(2), Key::Space)
        .KeyUp(InputMoment::Frame(2), Key::Space);
    // The release moves on to frame 3, where the space press can join it because it concerns
    // another button. The space release then has to wait for frame 4.
    EXPECT_EQ(Frames(5, &PointerAndSpace),
              (Seen{"- | -", "held down | -", "- up | space down", "- | - up", "- | -"}));
}

TEST_F(InputTest, PointerMotionAxesScaleThePixelsMovedThisFrame) {
    const int mouseX = _input->AxisId("Mouse X");
    const int mouseY = _input->AxisId("Mouse Y");
    Script()
        .Press(InputMoment::Frame(1), {500, 500})
        .Move(InputMoment::Frame(2), {530, 480})
        .Move(InputMoment::Frame(2), {540, 470})
        .Release(InputMoment::Frame(4), {550, 470})
        .Press(InputMoment::Frame(5), {100, 100});
    // Both moves of frame 2 add up: 540 - 500 = 40 and 470 - 500 = -30. The release in frame 4
    // also carries motion, 550 - 540 = 10, while the press at (100, 100) in frame 5 gives none
    // despite the jump.
    const struct { float x, y; } expected[] = {{0, 0}, {40, -30}, {0, 0}, {10, 0}, {0, 0}};
    for (const auto& e : expected) {
        _world.Step();
        EXPECT_FLOAT_EQ(_input->GetAxis(mouseX), e.x * Input::MouseAxisPerPixel)
            << "frame " << _world->GetTime().frameCount;
        EXPECT_FLOAT_EQ(_input->GetAxis(mouseY), e.y * Input::MouseAxisPerPixel)
            << "frame " << _world->GetTime().frameCount;
    }
    EXPECT_EQ(_input->MousePosition(), glm::vec2(100, 100)) << "a finger lands without moving";
}

TEST_F(InputTest, KeysMakeTheMovementAxesAndButtons) {
    const int horizontal = _input->AxisId("Horizontal");
    const int vertical = _input->AxisId("Vertical");
    const int horizontalButton = _input->ButtonId("Horizontal");
    const int jump = _input->ButtonId("Jump");
    // An unknown name gives -1, and so does the name of a pointer axis when it is asked for as a
    // button.
    EXPECT_EQ(_input->AxisId("Fire"), -1);
    EXPECT_EQ(_input->ButtonId("Mouse X"), -1);

    Script()
        .KeyDown(InputMoment::Frame(1), Key::D)
        .KeyDown(InputMoment::Frame(1), Key::W)
        .KeyDown(InputMoment::Frame(2), Key::A)
        .KeyDown(InputMoment::Frame(2), Key::Space)
        .KeyUp(InputMoment::Frame(3), Key::D)
        .KeyUp(InputMoment::Frame(3), Key::Space);
    // One row per frame. In frame 2 A joins D, so the axis cancels to 0 although the button still
    // counts as held. In frame 3 D is let go and A alone gives -1. W is never released, so the
    // vertical axis stays at 1.
    const struct {
        float horizontal, vertical;
        bool horizontalHeld, jumpHeld, jumpDown, jumpUp;
    } expected[] = {
        {1, 1, true, false, false, false},
        {0, 1, true, true, true, false},
        {-1, 1, true, false, false, true},
    };
    for (const auto& e : expected) {
        _world.Step();
        const auto frame = _world->GetTime().frameCount;
        EXPECT_EQ(_input->GetAxis(horizontal), e.horizontal) << "frame " << frame;
        EXPECT_EQ(_input->GetAxis(vertical), e.vertical) << "frame " << frame;
        EXPECT_EQ(_input->GetButton(horizontalButton), e.horizontalHeld) << "frame " << frame;
        EXPECT_EQ(_input->GetButton(jump), e.jumpHeld) << "frame " << frame;
        EXPECT_EQ(_input->GetButtonDown(jump), e.jumpDown) << "frame " << frame;
        EXPECT_EQ(_input->GetButtonUp(jump), e.jumpUp) << "frame " << frame;
    }
}

TEST_F(InputTest, ArrowKeysMoveLikeTheLetterKeys) {
    const int horizontal = _input->AxisId("Horizontal");
    const int vertical = _input->AxisId("Vertical");
    const struct {
        Key key;
        float horizontal, vertical;
    } cases[] = {
        {Key::LeftArrow, -1, 0}, {Key::RightArrow, 1, 0}, {Key::UpArrow, 0, 1}, {Key::DownArrow, 0, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(KeyName(c.key));
        // The cases share one world, so event frames are counted from the current one: frame + 1
        // is the next step.
        const auto frame = _world->GetTime().frameCount;
        Script().KeyDown(InputMoment::Frame(frame + 1), c.key).KeyUp(InputMoment::Frame(frame + 2), c.key);
        _world.Step();
        EXPECT_EQ(_input->GetAxis(horizontal), c.horizontal);
        EXPECT_EQ(_input->GetAxis(vertical), c.vertical);
        EXPECT_EQ(_input->GetButton(_input->ButtonId(c.horizontal != 0 ? "Horizontal" : "Vertical")), true);
        // This step plays the key's release, so the next case starts with no arrow held.
        _world.Step();
    }
    // An arrow and the opposite letter cancel out.
    const auto frame = _world->GetTime().frameCount;
    Script()
        .KeyDown(InputMoment::Frame(frame + 1), Key::LeftArrow)
        .KeyDown(InputMoment::Frame(frame + 1), Key::D);
    _world.Step();
    EXPECT_EQ(_input->GetAxis(horizontal), 0.0f);
}

TEST_F(InputTest, EventsInSecondsWaitForTheGameTimeAndRemovingTheSourceLetsGo) {
    // 1/60 s steps: game time first reaches 0.05 s at frame 3, give or take rounding.
    ScriptedInput& script = Script().Press(InputMoment::Seconds(0.05), {1, 1}, 1);
    EXPECT_EQ(Frames(2, &Pointer), (Seen{"-", "-"}));
    _world.Step();
    // The down flag lasts a single frame, so seeing it here dates the press to this third step.
    EXPECT_TRUE(_input->GetMouseButtonDown(1));
    EXPECT_TRUE(script.Finished());
    // The script belongs to the input system, so its reference is not used after this. No release
    // was queued: the up flag below comes from removing the source.
    _input->SetSource(nullptr);
    _world.Step();
    EXPECT_TRUE(_input->GetMouseButtonUp(1));
}

TEST_F(InputTest, CursorLockIsKept) {
    EXPECT_FALSE(_input->IsCursorLocked());
    _input->SetCursorLocked(true);
    _world.Step();
    EXPECT_TRUE(_input->IsCursorLocked());
}

TEST_F(InputTest, ALockTheDeviceRefusesReadsAsUnlockedAndIsLoggedOnce) {
    std::vector<std::string> lines;
    const int listener = Log::AddListener([&](LogLevel, std::string_view text) { lines.emplace_back(text); });
    for (int attempt = 0; attempt < 2; ++attempt) {
        _input->SetCursorLocked(true);
        _input->RefuseCursorLock();
        EXPECT_FALSE(_input->IsCursorLocked());
    }
    // The listener writes to a local list, so it is removed before the ASSERT below, which can
    // leave the test early.
    Log::RemoveListener(listener);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("cursor"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace holdout::test
