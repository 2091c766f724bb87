/*
 * Loads audio clip assets through Content and checks both what a good sound file yields and how a
 * bad one is reported. The first two tests put an asset file and generated WAV bytes side by side
 * in a TestWorld, so the asset's File field leads to the sound. The last one reads the real data
 * directory instead, which catches a shipped sound that is missing or has an odd length.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Content.h"
#include "platform/scene/FileSource.h"
#include "platform/scene/LoadError.h"
#include "tests/platform/audio/Wav.h"
#include "tests/support/TestWorld.h"

namespace holdout::test {
namespace {

constexpr const char* BeepAsset = R"({"class": "AudioClip", "File": "audio/beep.wav"})";

TEST(AudioClipTest, LengthComesFromTheSampleCount) {
    const struct {
        int frequency, channels, bits, frames;
        float seconds;
    } cases[] = {
        {22050, 1, 16, 11025, 0.5f},
        {44100, 2, 16, 44100, 1.0f},
        {8000, 1, 8, 2000, 0.25f},
    };
    for (const auto& c : cases) {
        TestWorld tw({{"assets/Beep.json", BeepAsset},
                      {"audio/beep.wav", Wav(c.frequency, c.channels, c.bits, c.frames)}});
        // A cast to a reference throws std::bad_cast if the asset is of another class, so clip is
        // valid below.
        const auto& clip = dynamic_cast<const AudioClip&>(tw.GetContent().GetAsset("Beep"));
        EXPECT_FLOAT_EQ(clip.Length(), c.seconds) << c.frequency << " Hz, " << c.channels << " channels";
        EXPECT_EQ(clip.Frequency(), c.frequency);
        EXPECT_EQ(clip.Channels(), c.channels);
    }
}

// Whatever is wrong with the sound, the error blames the asset file at /File, not the WAV.
TEST(AudioClipTest, BadSoundFileIsALoadErrorNamingTheAssetAndField) {
    const struct {
        const char* asset;
        std::string wav;
        const char* says;
    } cases[] = {
        {R"({"class": "AudioClip"})", "", "expected the path of a WAV file"},
        {R"({"class": "AudioClip", "File": "audio/none.wav"})", "", "no such sound file: \"audio/none.wav\""},
        {BeepAsset, "RIFF but not really a wave file", "\"audio/beep.wav\" is not a readable WAV file"},
        {BeepAsset, Wav(22050, 1, 16, 100).substr(0, 30), "is not a readable WAV file"},
        {R"({"class": "AudioClip", "File": "../audio/beep.wav"})", Wav(22050, 1, 16, 100),
         "the sound file \"../audio/beep.wav\" lies outside the data directory"},
        {R"({"class": "AudioClip", "File": "/usr/share/sounds/beep.wav"})", Wav(22050, 1, 16, 100),
         "lies outside the data directory"},
    };
    for (const auto& c : cases) {
        TestWorld tw({{"assets/Beep.json", c.asset}, {"audio/beep.wav", c.wav}});
        try {
            tw.GetContent().GetAsset("Beep");
            ADD_FAILURE() << "loaded: " << c.asset;
        } catch (const LoadError& error) {
            EXPECT_EQ(error.File(), "assets/Beep.json");
            EXPECT_EQ(error.Place(), "/File");
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
        }
    }
}

TEST(AudioClipTest, ShippedSoundsLoad) {
    RegisterAllClasses();
    // Reads from disk, with no TestWorld around it, so the classes are registered by hand before
    // the first asset is asked for.
    const Content content(std::make_unique<DirectorySource>(HOLDOUT_SOURCE_DATA_DIR));
    for (const char* name : {"SoundRepeat", "SoundSuccess", "SoundFail", "SoundCollect", "SoundFireCracker",
                             "SoundPop", "SoundGunshot", "SoundReloadClick", "SoundFootstep"}) {
        const auto* clip = dynamic_cast<const AudioClip*>(&content.GetAsset(name));
        ASSERT_NE(clip, nullptr) << name;
        // Loose bounds that tell an empty or wrongly measured sound from a short effect; both ends
        // are exclusive.
        EXPECT_GT(clip->Length(), 0.05f) << name;
        EXPECT_LT(clip->Length(), 1.0f) << name;
    }
}

}  // namespace
}  // namespace holdout::test
