/*
 * Plays a half-second clip through a headless device and checks that the playback position follows
 * the world's frames. Start builds a fresh world with one Speaker object and returns its
 * AudioSource; Step then moves the clock by 0.125 s a frame. The installed device records plays
 * and stops, which lets the tests tell a request that reached it from one that was refused.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/HeadlessAudioDevice.h"
#include "tests/platform/audio/Wav.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

namespace holdout::test {
namespace {

// A half-second clip on a clock of eighth seconds: the clip lasts exactly four frames.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() { AudioDevice::Install(&_device); }
    // This body runs before the members are destroyed, so the global pointer is cleared while
    // _device still exists. _world is declared after _device and therefore goes before it.
    ~AudioSourceTest() override { AudioDevice::Install(nullptr); }

    // sourceFields is pasted straight after the Clip field, so a non-empty value must begin with a
    // comma. Calling Start again replaces the world, and references from the earlier call then
    // dangle.
    AudioSource& Start(const char* sourceFields = "") {
        _world = std::make_unique<TestWorld>(
            TestWorld::Files{
                {"assets/Beep.json", R"({"class": "AudioClip", "File": "audio/beep.wav"})"},
                {"audio/beep.wav", Wav(8000, 1, 16, 4000)},
                {"scenes/main.json", std::string(R"({"objects": [{"name": "Speaker", "components": [)") +
                                         R"({"class": "AudioSource", "Clip": "Beep")" + sourceFields +
                                         "}]}]}"},
            },
            WorldSettings{.fixedStep = 0.125});
        _world->Start();
        return test::ComponentAt<AudioSource>(_world->GetWorld(), "Speaker");
    }
    void Step(int frames) { _world->Step(frames); }

    HeadlessAudioDevice _device;
    std::unique_ptr<TestWorld> _world;
};

TEST_F(AudioSourceTest, PlaybackFollowsGameTimeAndEndsAtTheClipUnlessLooping) {
    // Without looping, the fourth frame reaches 0.5 s, which ends playback and puts the position
    // back to 0. With looping the position wraps: 11 frames are 1.375 s, which leaves 0.375 s
    // after two whole passes.
    const struct {
        bool loop;
        int frames;
        bool playing;
        float position;
    } cases[] = {
        {false, 0, true, 0.0f},  {false, 1, true, 0.125f}, {false, 3, true, 0.375f}, {false, 4, false, 0.0f},
        {false, 9, false, 0.0f}, {true, 4, true, 0.0f},    {true, 5, true, 0.125f},  {true, 11, true, 0.375f},
    };
    for (const auto& c : cases) {
        AudioSource& source = Start(c.loop ? R"(, "Loop": true)" : "");
        source.Play();
        Step(c.frames);
        EXPECT_EQ(source.IsPlaying(), c.playing) << "loop " << c.loop << ", " << c.frames << " frames";
        EXPECT_FLOAT_EQ(source.GetPlaybackTime(), c.position)
            << "loop " << c.loop << ", " << c.frames << " frames";
    }
}

TEST_F(AudioSourceTest, PlayRestartsFromTheStartAndEachPlayReachesTheDevice) {
    AudioSource& source = Start();
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    Step(2);
    EXPECT_FLOAT_EQ(source.GetPlaybackTime(), 0.25f);
    source.Play();
    EXPECT_FLOAT_EQ(source.GetPlaybackTime(), 0.0f);
    Step(3);
    EXPECT_TRUE(source.IsPlaying()) << "restarted at 0.25 s, so it lasts until 0.75 s";

    // An assertion, because the checks below index the second play. Its frame is 2, since Play was
    // called again after two steps.
    ASSERT_EQ(_device.Plays().size(), 2u);
    EXPECT_EQ(_device.Plays()[1].source.Get(), &source);
    EXPECT_EQ(_device.Plays()[1].clip, source.GetClip());
    EXPECT_EQ(_device.Plays()[1].frame, 2u);
}

TEST_F(AudioSourceTest, SetPlaybackTimeMovesThePlayingClip) {
    AudioSource& source = Start();
    source.SetPlaybackTime(0.25f);
    EXPECT_FLOAT_EQ(source.GetPlaybackTime(), 0.0f) << "a stopped source has no position to move";
    source.Play();
    source.SetPlaybackTime(0.375f);
    EXPECT_FLOAT_EQ(source.GetPlaybackTime(), 0.375f);
    // One more step takes 0.375 s to 0.5 s, exactly the end of the clip, and that already counts
    // as finished.
    Step(1);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    source.SetPlaybackTime(9.0f);
    EXPECT_FALSE(source.IsPlaying()) << "moved past the end";
}

TEST_F(AudioSourceTest, SourceThatStopsRunningFallsSilentAndPlayOnAwakePlaysWhenItStarts) {
    AudioSource& source = Start(R"(, "PlayOnAwake": true)");
    // No frame has been stepped yet, so PlayOnAwake takes effect during the world's start.
    EXPECT_TRUE(source.IsPlaying());
    source.Object().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(_device.StopCount(), 1);
    source.Play();
    EXPECT_FALSE(source.IsPlaying()) << "an inactive source cannot play";
    Step(1);
    source.Object().SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
    // One play comes from the start and one from the reactivation; the Play call on the inactive
    // source was not recorded.
    EXPECT_EQ(_device.Plays().size(), 2u);
}

}  // namespace
}  // namespace holdout::test
