/*
 * Drives the player through scripted keys on a flat floor and measures where the character and its
 * camera end up. Arena supplies the scene, and Character wraps it in a world that has already
 * settled, so measurements start from rest on the ground. Distances are turned into speeds and
 * times by counting frames, 60 to the second. The footstep tests call the sound method directly
 * and look at the audio source afterwards.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "game/desktop/PlayerMovement.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "tests/game/desktop/DesktopFixture.h"
#include "tests/support/EconomyFixture.h"

namespace holdout {
namespace {

// A character (walk 4, run +3, crouch 2, jump and gravity as shipped) standing on a wide floor with the
// given tag, its camera at local height 0.
test::TestWorld::Files Arena(const std::string& floorTag = "Concrete",
                             const std::string& concrete = R"(["StepA", "StepB"])") {
    // An empty tag leaves the property out altogether, so the floor is untagged instead of tagged
    // with an empty name. The fragment carries its own trailing comma because "position" follows
    // it.
    const std::string tag = floorTag.empty() ? "" : R"("tag": ")" + floorTag + R"(", )";
    return {
        {"audio/beep.wav", test::SilentWav(0.1)},
        {"assets/StepA.json", R"({"class": "AudioClip", "File": "audio/beep.wav"})"},
        {"assets/StepB.json", R"({"class": "AudioClip", "File": "audio/beep.wav"})"},
        {"assets/Clank.json", R"({"class": "AudioClip", "File": "audio/beep.wav"})"},
        {"scenes/main.json", R"({"objects": [
            {"name": "Floor", )" +
                                 tag + R"("position": [0, -0.5, 0],
             "components": [{"class": "BoxCollider", "Size": [400, 1, 400]}]},
            {"name": "Character", "position": [0, 0.05, 0], "components": [
                {"class": "CharacterMover", "Center": [0, 1, 0], "Radius": 0.4, "Height": 2},
                {"class": "AudioSource"},
                {"class": "PlayerMovement", "walkSpeed": 4, "runSpeed": 3, "crouchSpeed": 2,
                 "cam": "Character/Cam", "concreteSurface": )" +
                                 concrete + R"(,
                 "metalSurface": ["Clank"]}],
             "children": [{"name": "Cam", "components": [{"class": "Camera"}]}]}]})"},
    };
}

// The scene's character with short ways to reach its parts. The getters look the objects up again
// on each call, so they give the state after the latest step.
class Character {
public:
    explicit Character(test::TestWorld::Files files = Arena()) : world(std::move(files)) {
        // The character is placed at y 0.05 and the floor's top is at y 0 (-0.5 plus half of 1),
        // so it needs some frames to drop before a height can serve as ground level.
        world.Step(30);  // settled on the floor
    }
    glm::vec3 Position() { return world.Object("Character").GetTransform().GetPosition(); }
    float CameraY() { return world.Object("Character/Cam").GetTransform().GetLocalPosition().y; }
    PlayerMovement& Movement() { return world.At<PlayerMovement>("Character"); }
    // Takes two frames, one with the key down and one with it up. Tests that count frames must
    // include both.
    void Tap(Key key) {
        world.KeyDown(key);
        world.Step();
        world.KeyUp(key);
        world.Step();
    }

    test::DesktopWorld world;
};

TEST(PlayerMovementTest, SpeedsOfWalkingRunningAndCrouching) {
    struct Case {
        const char* name;
        std::initializer_list<Key> keys;
        bool crouched;
        bool zoomed;
        glm::vec3 perSecond;
    };
    // Shift adds the run speed to the walk speed: 4 + 3 = 7. Crouching or zooming cancels that
    // bonus, leaving 2 and 4.
    const Case cases[] = {
        {"walk forward", {Key::W}, false, false, {0, 0, 4}},
        {"run forward", {Key::W, Key::LeftShift}, false, false, {0, 0, 7}},
        {"run backward on the arrow", {Key::DownArrow, Key::LeftShift}, false, false, {0, 0, -7}},
        {"strafe left on the arrow", {Key::LeftArrow}, false, false, {-4, 0, 0}},
        {"shift while crouched", {Key::W, Key::LeftShift}, true, false, {0, 0, 2}},
        {"shift while zoomed", {Key::W, Key::LeftShift}, false, true, {0, 0, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Character character;
        // Crouching is a toggle, so a tap is enough, while zooming lasts as long as button 1 stays
        // pressed and is therefore never released here.
        if (c.crouched) character.Tap(Key::C);
        if (c.zoomed) character.world.Press(1);
        for (const Key key : c.keys) character.world.KeyDown(key);
        // Applies the queued keys before the start is recorded, so the measured second holds
        // nothing but steady movement.
        character.world.Step();
        const glm::vec3 start = character.Position();
        // Sixty frames are one second, so the distance moved can be compared directly with a
        // speed.
        character.world.Step(60);
        const glm::vec3 moved = character.Position() - start;
        EXPECT_NEAR(moved.x, c.perSecond.x, 0.05f);
        EXPECT_NEAR(moved.z, c.perSecond.z, 0.05f);
        EXPECT_NEAR(moved.y, 0.0f, 0.05f);
    }
}

TEST(PlayerMovementTest, AJumpPeaksAboutFourUnitsUpAfterAboutFourTenthsOfASecond) {
    Character character;
    const float ground = character.Position().y;
    character.Tap(Key::Space);
    float peak = ground;
    int peakFrame = 0;
    // Tap has already used two frames, counting the press as frame 1, so the first height looked
    // at belongs to frame 2.
    for (int frame = 2; frame <= 60; ++frame) {
        if (character.Position().y > peak) {
            peak = character.Position().y;
            peakFrame = frame;
        }
        character.world.Step();
    }
    EXPECT_NEAR(peak - ground, 4.0f, 0.2f);
    // The tolerance of 0.04 seconds accepts a peak from frame 22 to frame 26.
    EXPECT_NEAR(peakFrame / 60.0, 0.4, 0.04);
    EXPECT_NEAR(character.Position().y, ground, 0.05f) << "landed again, and no second jump";
}

TEST(PlayerMovementTest, NoJumpWhileCrouchedOrZoomed) {
    for (const bool crouched : {true, false}) {
        SCOPED_TRACE(crouched ? "crouched" : "zoomed");
        Character character;
        if (crouched)
            character.Tap(Key::C);
        else
            character.world.Press(1);
        // Lets the queued button press take effect before Space arrives; for the crouched case it
        // is just one more frame.
        character.world.Step();
        const float ground = character.Position().y;
        character.Tap(Key::Space);
        character.world.Step(10);
        EXPECT_FALSE(character.Movement().Jumping);
        EXPECT_NEAR(character.Position().y, ground, 0.01f);
    }
}

TEST(PlayerMovementTest, CKeyMovesTheCameraTwoUnitsDownAndBackOverAFifthOfASecondEach) {
    Character character;
    // Frames after the press (the press frame is 1) and the camera's local height then.
    struct Sample {
        int frames;
        float down;
    };
    // The press frame does not move the camera yet. After it come 12 moves of 1/6 unit: 3 by frame
    // 4 give 0.5, 6 by frame 7 give 1, and 12 by frame 13 give the full 2. Frame 20 checks that it
    // stays there.
    const Sample samples[] = {{1, 0.0f}, {4, -0.5f}, {7, -1.0f}, {13, -2.0f}, {20, -2.0f}};
    // Both directions use the same character, since the way up has to begin where the way down
    // ended.
    for (const bool crouching : {true, false}) {
        SCOPED_TRACE(crouching ? "down" : "up");
        character.world.KeyDown(Key::C);
        int stepped = 0;
        for (const Sample& sample : samples) {
            // `frames` counts from the press, so only the difference to the previous sample is
            // stepped: 1, 3, 3, 6 and 7.
            character.world.Step(sample.frames - stepped);
            stepped = sample.frames;
            if (stepped == 1) character.world.KeyUp(Key::C);
            // The way up mirrors the samples from -2: at frame 4 it is -2 + 0.5 = -1.5.
            EXPECT_NEAR(character.CameraY(), crouching ? sample.down : -2.0f - sample.down, 1e-4f)
                << sample.frames;
        }
        EXPECT_EQ(character.Movement().isCrouching, crouching);
    }
}

TEST(PlayerMovementTest, FootstepsPlayTheSoundsOfTheFloorUnderfoot) {
    struct Case {
        const char* floorTag;
        const char* concrete;
        std::vector<std::string> clips;  // the clips it may play; none: it plays nothing
    };
    // "Metal" must pick from the other list, and "Finish" is a tag that has no sounds of its own.
    const Case cases[] = {
        {"Concrete", R"(["StepA", "StepB"])", {"StepA", "StepB"}},
        {"Metal", R"(["StepA", "StepB"])", {"Clank"}},
        {"", R"(["StepA", "StepB"])", {}},
        {"Finish", R"(["StepA", "StepB"])", {}},
        // A tagged floor with no sounds plays nothing, rather than picking past the end of the list.
        {"Concrete", "[]", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.floorTag) + " " + c.concrete);
        Character character(Arena(c.floorTag, c.concrete));
        // Called straight away, as the character already stands on the floor after its
        // constructor.
        character.Movement().Footsteps();
        const AudioSource& source = character.world.At<AudioSource>("Character");
        if (c.clips.empty()) {
            EXPECT_FALSE(source.IsPlaying());
            continue;
        }
        ASSERT_TRUE(source.IsPlaying());
        // Either of the two concrete clips is accepted, because the test does not fix which one is
        // picked.
        EXPECT_NE(std::find(c.clips.begin(), c.clips.end(), source.GetClip()->AssetName()), c.clips.end())
            << source.GetClip()->AssetName();
    }
}

TEST(PlayerMovementTest, NoFootstepInTheAir) {
    Character character;
    character.Tap(Key::Space);
    // Seven frames after the press, counting Tap's two, the character is still rising: the peak
    // comes at about frame 24.
    character.world.Step(5);
    character.Movement().Footsteps();
    EXPECT_FALSE(character.world.At<AudioSource>("Character").IsPlaying());
}

}  // namespace
}  // namespace holdout
