/*
 * Checks the six sounds and the on/off switch of the sound manager. Playing depends on the stored
 * switch, where any non-zero value is on, and for two of the sounds also on how far the clip has
 * run. Tests set a source's playback time by hand and call the manager without running a frame in
 * between, so a time of zero afterwards means that the sound was started again. The Plays table
 * ties each method to its source, so the same checks run over them all.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/economy/SoundManager.h"
#include "game/flow/PlayerPrefsManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "tests/support/EconomyFixture.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

namespace holdout {
namespace {

// Each name is used twice in the scene, as a field of the manager and as the object that holds the
// source.
constexpr const char* Sounds[] = {"SoundRepeat", "Success", "Fail", "Collect", "FireCracker", "Pop"};

// A manager with six sources, each playing a one-second clip, and the switch's two icons.
test::TestWorld::Files SoundScene() {
    std::string fields;
    std::string sources;
    for (const char* sound : Sounds) {
        // The fields follow "SoundOffIcon" in the JSON, so each one brings its own comma in front.
        // The sources form a list of their own, so the first goes without.
        fields += std::string(", \"") + sound + "\": \"Sounds/" + sound + "\"";
        sources += std::string(sources.empty() ? "" : ", ") + R"({"name": ")" + sound +
                   R"(", "components": [{"class": "AudioSource", "Clip": "Beep"}]})";
    }
    return {
        {"audio/beep.wav", test::SilentWav(1.0)},
        {"assets/Beep.json", R"({"class": "AudioClip", "File": "audio/beep.wav"})"},
        {"scenes/main.json", R"({"objects": [
            {"name": "Sound", "components": [{"class": "SoundManager",
                "SoundOnIcon": "Icons/On", "SoundOffIcon": "Icons/Off")" +
                                 fields + R"(}]},
            {"name": "Icons", "children": [{"name": "On"}, {"name": "Off"}]},
            {"name": "Sounds", "children": [)" +
                                 sources + "]}]}"},
    };
}

class SoundManagerTest : public test::EconomyTest {
protected:
    void Start() {
        game.Start();
        game.Step();
        // Fetched only after the first frame, when the icons already show the stored switch.
        sound = SoundManager::Instance();
    }
    AudioSource& Source(const char* name) {
        return test::ComponentAt<AudioSource>(game.GetWorld(), std::string("Sounds/") + name);
    }
    bool OnIconShown() { return game->FindObject("Icons/On")->IsActiveSelf(); }
    bool OffIconShown() { return game->FindObject("Icons/Off")->IsActiveSelf(); }

    test::TestWorld game{SoundScene()};
    SoundManager* sound = nullptr;
};

struct Play {
    const char* source;
    void (*play)(SoundManager&);
    // Whether a call while the sound is 40 % into its clip starts it again (the repeated sound waits
    // for 70 %, the pop sound for its end).
    bool restarts;
};
// With a clip of one second, 40 % is a playback time of 0.4, short of the mark where PlayRepeat
// starts again.
const Play Plays[] = {
    {"SoundRepeat", [](SoundManager& s) { s.PlayRepeat(); }, false},
    {"Success", [](SoundManager& s) { s.PlaySuccess(); }, true},
    {"Fail", [](SoundManager& s) { s.PlayFail(); }, true},
    {"Collect", [](SoundManager& s) { s.PlayCollect(); }, true},
    {"FireCracker", [](SoundManager& s) { s.PlayFireCracker(); }, true},
    {"Pop", [](SoundManager& s) { s.PlayPop(); }, false},
};

TEST_F(SoundManagerTest, FirstFrameShowsTheStoredSwitch) {
    struct Case {
        int stored;  // -1: nothing stored
        bool on;
    };
    // The case with nothing stored comes first, before another case has written a value.
    for (const Case c : {Case{-1, true}, Case{0, false}, Case{1, true}, Case{5, true}}) {
        test::TestWorld fresh(SoundScene());
        // Written before the start, because the manager must find it by the first frame.
        if (c.stored >= 0) PlayerPrefsManager::SetSound(c.stored);
        fresh.Start();
        // Both icons are active in the scene. The manager hides one of them in its first frame,
        // not while the scene loads.
        EXPECT_TRUE(fresh->FindObject("Icons/On")->IsActiveSelf() &&
                    fresh->FindObject("Icons/Off")->IsActiveSelf())
            << "untouched before the first frame";
        fresh.Step();
        EXPECT_EQ(fresh->FindObject("Icons/On")->IsActiveSelf(), c.on) << c.stored;
        EXPECT_EQ(fresh->FindObject("Icons/Off")->IsActiveSelf(), !c.on) << c.stored;
    }
}

TEST_F(SoundManagerTest, TwoSwitchesComeBackAndStoreOnlyZeroOrOne) {
    // 5 counts as on, so the first switch stores 0 and the second stores 1, not the 5 that was
    // there before.
    PlayerPrefsManager::SetSound(5);
    Start();
    sound->SwitchSound();
    EXPECT_EQ(PlayerPrefsManager::GetSound(), 0);
    EXPECT_FALSE(OnIconShown());
    EXPECT_TRUE(OffIconShown());
    sound->SwitchSound();
    EXPECT_EQ(PlayerPrefsManager::GetSound(), 1);
    EXPECT_TRUE(OnIconShown());
    EXPECT_FALSE(OffIconShown());
}

TEST_F(SoundManagerTest, SwitchedOffNothingPlays) {
    PlayerPrefsManager::SetSound(0);
    Start();
    for (const Play& play : Plays) {
        play.play(*sound);
        EXPECT_FALSE(Source(play.source).IsPlaying()) << play.source;
    }
}

TEST_F(SoundManagerTest, EveryPlayStartsItsOwnSound) {
    Start();
    for (const Play& play : Plays) {
        play.play(*sound);
        for (const char* other : Sounds)
            EXPECT_EQ(Source(other).IsPlaying(), other == std::string(play.source)) << play.source;
        // Without the stop this sound would still be playing when the next one is checked against
        // the whole list.
        Source(play.source).Stop();
    }
}

TEST_F(SoundManagerTest, PlayRepeatRestartsOnlyPastSeventyPercent) {
    Start();
    AudioSource& repeat = Source("SoundRepeat");
    struct Case {
        float at;
        bool restarts;
    };
    // The clip lasts one second, so each time is also the fraction played. 0.69 and 0.75 lie close
    // on either side of the 70 % mark; the exact mark is not tested.
    for (const Case c :
         {Case{0.1f, false}, Case{0.5f, false}, Case{0.69f, false}, Case{0.75f, true}, Case{0.95f, true}}) {
        // Each case starts from a playing source, since the position matters only for a sound that
        // is already running.
        repeat.Play();
        repeat.SetPlaybackTime(c.at);
        sound->PlayRepeat();
        EXPECT_FLOAT_EQ(repeat.GetPlaybackTime(), c.restarts ? 0.0f : c.at) << c.at;
        EXPECT_TRUE(repeat.IsPlaying());
    }
}

TEST_F(SoundManagerTest, PlayingSoundsStartAgainExceptPopAndEarlyRepeat) {
    Start();
    for (const Play& play : Plays) {
        AudioSource& source = Source(play.source);
        source.Play();
        source.SetPlaybackTime(0.4f);
        play.play(*sound);
        // The time is either back at 0 or still exactly 0.4, as no frame has moved it on.
        EXPECT_FLOAT_EQ(source.GetPlaybackTime(), play.restarts ? 0.0f : 0.4f) << play.source;
    }
}

}  // namespace
}  // namespace holdout
