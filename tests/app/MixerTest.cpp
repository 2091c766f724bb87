/*
 * Checks the mixing of interleaved stereo clips, where a voice is known by the address given to
 * Play. The tests start voices, pull frames through Mixed and compare the samples, or ask which
 * voices are still active.
 */
#include "app/backend/Mixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace holdout {
namespace {

// Two floats make a frame. The 99 filled in beforehand shows up in the result unless Mix
// overwrites every sample it was asked for.
std::vector<float> Mixed(Mixer& mixer, std::size_t frames) {
    std::vector<float> out(frames * 2, 99.0f);
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(MixerTest, SoundsPlayTogetherWithTheirVolumesAndClip) {
    const std::vector<float> low(8, 0.25f);
    const std::vector<float> high(8, 0.5f);
    int a = 0, b = 0;
    Mixer mixer;
    mixer.Play(&a, low, 1.0f, false);
    mixer.Play(&b, high, 0.5f, false);
    EXPECT_EQ(Mixed(mixer, 2), std::vector<float>(4, 0.5f));
    mixer.SetMasterVolume(4.0f);
    // The sum 0.25 * 1 + 0.5 * 0.5 = 0.5 times a master volume of 4 would be 2, so it is cut to 1.
    EXPECT_EQ(Mixed(mixer, 1), std::vector<float>(2, 1.0f));
}

TEST(MixerTest, AClipThatEndsStopsAndALoopGoesOn) {
    const std::vector<float> clip = {0.1f, 0.1f, 0.2f, 0.2f};
    int once = 0, looped = 0;
    Mixer mixer;
    mixer.Play(&once, clip, 1.0f, false);
    EXPECT_EQ(Mixed(mixer, 3), (std::vector<float>{0.1f, 0.1f, 0.2f, 0.2f, 0.0f, 0.0f}));
    EXPECT_FALSE(mixer.IsPlaying(&once));

    mixer.Play(&looped, clip, 1.0f, true);
    EXPECT_EQ(Mixed(mixer, 3), (std::vector<float>{0.1f, 0.1f, 0.2f, 0.2f, 0.1f, 0.1f}));
    EXPECT_TRUE(mixer.IsPlaying(&looped));
    mixer.Stop(&looped);
    EXPECT_EQ(Mixed(mixer, 1), std::vector<float>(2, 0.0f));
}

TEST(MixerTest, PlayingASourceAgainRestartsItsOneVoiceAndAFullMixerDropsTheOldest) {
    const std::vector<float> clip(4, 0.5f);
    std::vector<int> keys(Mixer::VoiceCount + 1);
    Mixer mixer;
    mixer.Play(&keys[0], clip, 1.0f, true);
    mixer.Play(&keys[0], clip, 1.0f, true);
    EXPECT_EQ(mixer.ActiveVoices(), 1);
    // keys[0] is started again first, so it is the oldest when the one key beyond VoiceCount needs
    // a voice.
    for (int& key : keys) mixer.Play(&key, clip, 1.0f, true);
    EXPECT_EQ(mixer.ActiveVoices(), Mixer::VoiceCount);
    EXPECT_FALSE(mixer.IsPlaying(&keys[0]));
    EXPECT_TRUE(mixer.IsPlaying(&keys.back()));
}

}  // namespace
}  // namespace holdout
