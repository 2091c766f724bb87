/*
 * Checks how the player reacts to finger motion, to located blows and to damage, on a fresh
 * PlayerRig or one per case. View tests set a target with MoveViewTarget, step frames and read the
 * angles of the two axes. Damage tests go through ShootableParent, whose events lead to the
 * overlay, the shake and death, and compare the order of events in a trace file. Expected numbers
 * rest on a frame time of 1/60 s.
 */
#include <gtest/gtest.h>

#include <glm/trigonometric.hpp>

#include <string>
#include <vector>

#include "game/debug/DebugManager.h"
#include "game/enemies/ShootableParent.h"
#include "game/flow/GameManager.h"
#include "game/player/CoverManager.h"
#include "game/player/Player.h"
#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Trace.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "tests/game/player/PlayerFixture.h"
#include "tests/support/JsonLines.h"
#include "tests/support/ScratchDir.h"

namespace holdout {
namespace {

class PlayerTest : public test::RigTest {};

float Yaw(test::PlayerRig& rig) {
    return rig.Find("Player/H").GetTransform().GetLocalEulerAngles().y;
}

// The vertical axis's pitch, signed.
float Pitch(test::PlayerRig& rig) {
    // Euler angles are read back from 0 up to 360, so a pitch of -10 arrives as 350 and is folded
    // back to -10.
    const float x = rig.Find("Player/H/V").GetTransform().GetLocalEulerAngles().x;
    return x > 180.0f ? x - 360.0f : x;
}

TEST_F(PlayerTest, FingerMotionMovesTheViewTargetByTheFrameTimeAndLrWithinTheLimits) {
    // One motion at a frame time of 1/60 s; the view settles on 180 + the target's x and on its y.
    struct Case {
        const char* what;
        float lr;
        glm::vec2 motion;
        float yaw;
        float pitch;
    };
    // The first swipe asks for 6000 / 60 * 1 = 100 degrees and is held to 40, giving 180 + 40 =
    // 220. In the third, -300 / 60 * 2 = -10 lies within the limit of 20 and is reached in full.
    const Case cases[] = {
        {"a long swipe right stops at the limit", 1.0f, {6000.0f, 0.0f}, 220.0f, 0.0f},
        {"a long swipe left and up stops at both limits", 1.0f, {-6000.0f, 6000.0f}, 140.0f, 20.0f},
        {"a vertical swipe is scaled by LR, not UD", 2.0f, {0.0f, -300.0f}, 180.0f, -10.0f},
        {"LR 0 holds the view still", 0.0f, {6000.0f, 6000.0f}, 180.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // A damping of 2 halves the remaining angle per frame, so after 60 frames even 40 degrees
        // have shrunk far below the tolerance.
        test::PlayerRig rig({.damping = 2.0f});
        DebugVariablesSO& switches = *DebugManager::Instance()->SODebugVariables.Get();
        switches.SetDEBUG_LR(c.lr);
        // UD differs from every LR used, so scaling the vertical swipe by it would show: the third
        // case would end at -1.25 and not at -10.
        switches.SetDEBUG_UD(0.25f);
        rig.GetPlayer().MoveViewTarget(c.motion);
        rig.Step(60);
        EXPECT_NEAR(Yaw(rig), c.yaw, 1e-3f) << c.what;
        EXPECT_NEAR(Pitch(rig), c.pitch, 1e-3f) << c.what;
    }
}

TEST_F(PlayerTest, EachFrameTheViewCoversOneDampingthOfWhatIsLeftWithoutAJumpAtZero) {
    // A pitch target of -10, reached from above (20) and from below (-30, read back as 330).
    for (const float start : {20.0f, 330.0f}) {
        test::PlayerRig rig({.damping = 2.0f});
        // The targets are 2400 / 60 = 40 and -600 / 60 = -10, both within the limits.
        rig.GetPlayer().MoveViewTarget({2400.0f, -600.0f});
        rig.Find("Player/H/V").GetTransform().SetLocalEulerAngles({start, 0.0f, 0.0f});
        // What is left is measured on the signed angle. From 20 it is 30, and the first frame
        // lands on -10 + 15 = 5; from 330, which is -30, it is -20, and the first frame lands on
        // -20. Easing on the raw 330 would take the long way round through 180.
        float left = (start > 180.0f ? start - 360.0f : start) + 10.0f;
        float yawLeft = 40.0f;
        for (int frame = 0; frame < 4; ++frame) {
            rig.Step();
            left /= 2.0f;
            yawLeft /= 2.0f;
            EXPECT_NEAR(Pitch(rig), -10.0f + left, 1e-3f) << "from " << start << ", frame " << frame;
            EXPECT_NEAR(Yaw(rig), 220.0f - yawLeft, 1e-3f) << "from " << start << ", frame " << frame;
        }
    }
}

TEST_F(PlayerTest, ABlowLightsTheArrowOnItsSideBeyondThirtyDegrees) {
    // Blows at angles from the view, positive to the right; the view looks along +z at rest, or is
    // turned to the right by `turn`. A blow from the origin itself (distance 0) has no side.
    struct Case {
        float turn;
        float angle;
        float distance;
        bool left;
        bool right;
    };
    // The cases bracket the threshold with 31 and 29.99 degrees, and a blow from straight behind
    // counts as right. With the view turned by 40, the angles still count from the view and not
    // from the world's +z.
    const Case cases[] = {
        {0, 31, 5, false, true},  {0, 29.99f, 5, false, false}, {0, -120, 5, true, false},
        {0, 0, 5, false, false},  {0, 180, 5, false, true},     {0, -90, 0, false, false},
        {40, 35, 3, false, true}, {40, 20, 3, false, false},    {40, -40, 3, true, false},
    };
    test::PlayerRig rig;
    Image& left = *rig.Find("Hud/Arrows/Left").GetComponent<Image>();
    Image& right = *rig.Find("Hud/Arrows/Right").GetComponent<Image>();
    EXPECT_EQ(left.GetColor(), (Color{1, 1, 1, 0})) << "hidden from the first frame";
    for (const Case& c : cases) {
        // No frame runs between the cases, so nothing fades; without this reset an arrow lit by
        // one case would still be lit in the next.
        left.SetColor({1, 1, 1, 0});
        right.SetColor({1, 1, 1, 0});
        rig.Find("Player/H").GetTransform().SetLocalEulerAngles({0.0f, 180.0f + c.turn, 0.0f});
        // The world angle is the turn plus the angle from the view. For turn 40 and angle -40 it
        // is 0: the blow lies along +z, which is 40 degrees to the left of the turned view.
        const float a = glm::radians(c.turn + c.angle);
        rig.GetPlayer().LocateDamage(glm::vec3(std::sin(a), 0.0f, std::cos(a)) * c.distance);
        EXPECT_EQ(left.GetColor().a, c.left ? 1.0f : 0.0f) << "turn " << c.turn << ", blow at " << c.angle;
        EXPECT_EQ(right.GetColor().a, c.right ? 1.0f : 0.0f) << "turn " << c.turn << ", blow at " << c.angle;
    }

    // A lit arrow fades out in a second.
    rig.Step(30);
    // The last case lit the left arrow, and 30 frames take 0.5 off its alpha. The colour itself
    // stays as it was.
    EXPECT_NEAR(left.GetColor().a, 0.5f, 1e-5f);
    EXPECT_EQ(left.GetColor().r, 1.0f);
    // This makes 61 frames, one more than a second, so rounding in the summed frame times can't
    // leave a trace of alpha.
    rig.Step(31);
    EXPECT_LE(left.GetColor().a, 0.0f);
}

// The player's lines of a trace: "death Player", "player_death", "state Fail", "cover forced",
// "stand", "shake_started", "shake_ended".
std::vector<std::string> Kinds(const std::string& trace) {
    std::vector<std::string> kinds;
    for (const nlohmann::json& line : test::JsonLines(trace)) {
        std::string kind = line.at("event");
        if (kind == "death") kind += " " + line.at("object").get<std::string>();
        if (kind == "state") kind += " " + line.at("state").get<std::string>();
        if (kind == "cover" && line.at("forced").get<bool>()) kind += " forced";
        // Damage and analytics lines are dropped, so the tests compare only the order of the
        // remaining events.
        if (kind != "damage" && kind != "analytics") kinds.push_back(kind);
    }
    return kinds;
}

TEST_F(PlayerTest, BlowsFlashTheOverlayAndShakeTheViewOnceAtATime) {
    test::PlayerRig rig;
    const test::ScratchDir dir;
    std::string error;
    // The trace opens after the rig is built, so the start of the level is not in it. It is closed
    // before the file is read.
    ASSERT_TRUE(Trace::Open(dir.File("trace.jsonl"), rig.GetWorld().GetTime(), error)) << error;
    const CanvasGroup& overlay = *rig.Find("Hud/Vignette").GetComponent<CanvasGroup>();
    EXPECT_EQ(overlay.Alpha, 0.0f) << "hidden from the first frame";

    rig.Life().TakeDamage(5.0f);
    EXPECT_EQ(overlay.Alpha, 1.0f);
    rig.Step(30);
    EXPECT_NEAR(overlay.Alpha, 0.5f, 1e-5f);
    rig.Life().TakeDamage(5.0f);
    EXPECT_EQ(overlay.Alpha, 1.0f) << "the second blow shows it fully again";
    rig.Step(30);
    EXPECT_NEAR(overlay.Alpha, 0.5f, 1e-5f);
    // With these frames, 91 have passed since the first blow. The first shake is over by then, so
    // the third blow starts a new one.
    rig.Step(31);
    EXPECT_LE(overlay.Alpha, 0.0f);
    rig.Life().TakeDamage(5.0f);
    Trace::Close();

    EXPECT_EQ(Kinds(dir.Read("trace.jsonl")),
              (std::vector<std::string>{"shake_started", "shake_ended", "shake_started"}))
        << "the second blow came while the first shake ran";
}

TEST_F(PlayerTest, DeathFailsTheLevelBeforeTheSoldierDiesInCover) {
    // Standing or in cover, the soldier ends in cover with the weapon holder turned away and put away.
    for (const bool standing : {false, true}) {
        test::PlayerRig rig;
        if (standing) rig.Cover().StandUp();
        const test::ScratchDir dir;
        std::string error;
        ASSERT_TRUE(Trace::Open(dir.File("trace.jsonl"), rig.GetWorld().GetTime(), error)) << error;
        // The blow equals the rig's whole life of 30, so it kills at once and no frame has to run
        // before the checks.
        rig.Life().TakeDamage(30.0f);
        Trace::Close();

        EXPECT_EQ(GameManager::Instance()->GetCurrentGameState(), GameState::Fail);
        // The list is compared whole, so it also shows that no shake started, and that cover is
        // forced even for a soldier already in it.
        EXPECT_EQ(Kinds(dir.Read("trace.jsonl")),
                  (std::vector<std::string>{"death Player", "player_death", "state Fail", "cover forced"}))
            << "standing " << standing;
        EXPECT_EQ(rig.Find("Hud/Vignette").GetComponent<CanvasGroup>()->Alpha, 0.0f)
            << "the killing blow is no damage feedback";
        const SceneObject& holder = rig.Find("Player/H/V/Mount/Holder");
        EXPECT_FALSE(holder.IsActiveSelf());
        EXPECT_NEAR(holder.GetTransform().GetLocalEulerAngles().y, 180.0f, 1e-3f);
        EXPECT_TRUE(rig.Cover().IsCover());
        EXPECT_TRUE(rig.SoldierAnimator().GetBool("death"));
        // Death sets its own trigger and leaves no reload waiting on the soldier.
        EXPECT_FALSE(rig.SoldierAnimator().GetBool("reloadTrigger"));
    }
}

}  // namespace
}  // namespace holdout
