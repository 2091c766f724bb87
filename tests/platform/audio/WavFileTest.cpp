// WAV reading and the one conversion to the devices' format: each sample format reads to the same
// levels, mono and other rates come out as 48 kHz stereo, and damaged files are refused.

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/audio/WavFile.h"

namespace holdout::test {
namespace {

// A WAV file of the given format whose data chunk holds `data`.
std::string WavBytes(int format, int channels, int frequency, int bits, const std::string& data) {
    std::string bytes;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](std::uint32_t v) {
        for (int i = 0; i < 2; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    const auto block = static_cast<std::uint32_t>(channels * bits / 8);
    bytes += "RIFF";
    u32(static_cast<std::uint32_t>(36 + data.size()));
    bytes += "WAVEfmt ";
    u32(16);
    u16(static_cast<std::uint32_t>(format));
    u16(static_cast<std::uint32_t>(channels));
    u32(static_cast<std::uint32_t>(frequency));
    u32(static_cast<std::uint32_t>(frequency) * block);
    u16(block);
    u16(static_cast<std::uint32_t>(bits));
    bytes += "data";
    u32(static_cast<std::uint32_t>(data.size()));
    return bytes + data;
}

TEST(WavFileTest, EverySampleFormatReadsToTheSameLevels) {
    const float half = 0.5f;
    const struct {
        const char* name;
        int format, bits;
        std::string data;  // silence, a half-level sample, then the most negative one
    } cases[] = {
        {"8-bit", 1, 8, std::string("\x80\xc0\x00", 3)},
        {"16-bit", 1, 16, std::string("\x00\x00\x00\x40\x00\x80", 6)},
        {"24-bit", 1, 24, std::string("\x00\x00\x00\x00\x00\x40\x00\x00\x80", 9)},
        {"32-bit", 1, 32, std::string("\x00\x00\x00\x00\x00\x00\x00\x40\x00\x00\x00\x80", 12)},
        {"float", 3, 32, std::string("\x00\x00\x00\x00\x00\x00\x00\x3f\x00\x00\x80\xbf", 12)},
    };
    for (const auto& c : cases) {
        const WavFile wav = WavFile::Parse(WavBytes(c.format, 1, 48000, c.bits, c.data));
        EXPECT_EQ(wav.samples, (std::vector<float>{0.0f, half, -1.0f})) << c.name;
    }
}

TEST(WavFileTest, SoundIsConvertedTo48kHzStereo) {
    // Stereo at the device rate is kept as it is.
    const std::string stereo("\x00\x40\x00\xc0", 4);
    EXPECT_EQ(WavFile::Parse(WavBytes(1, 2, 48000, 16, stereo)).ToDeviceFormat(),
              (std::vector<float>{0.5f, -0.5f}));

    // Mono at 24 kHz: both sides, with a sample between each pair.
    const WavFile mono = WavFile::Parse(WavBytes(1, 1, 24000, 16, std::string("\x00\x00\x00\x40", 4)));
    EXPECT_EQ(mono.ToDeviceFormat(), (std::vector<float>{0, 0, 0.25f, 0.25f, 0.5f, 0.5f, 0.5f, 0.5f}));

    // 96 kHz: every other frame.
    const WavFile fast = WavFile::Parse(WavBytes(1, 1, 96000, 8, std::string("\x80\xc0\x40\xff", 4)));
    EXPECT_EQ(fast.ToDeviceFormat().size(), 4u);
    EXPECT_FLOAT_EQ(fast.ToDeviceFormat()[2], -0.5f);
}

TEST(WavFileTest, DamagedFilesAreRefused) {
    const std::string good = WavBytes(1, 1, 8000, 16, std::string(8, '\0'));
    const struct {
        std::string bytes;
        const char* says;
    } cases[] = {
        {"", "not a RIFF/WAVE file"},
        {good.substr(0, 30), "runs past the end"},
        {good.substr(0, 36), "no data chunk"},
        {WavBytes(2, 1, 8000, 4, ""), "unsupported sample format"},
        {WavBytes(1, 0, 8000, 16, ""), "channels"},
        {WavBytes(1, 1, 0, 16, ""), "rate"},
    };
    for (const auto& c : cases) {
        try {
            WavFile::Parse(c.bytes);
            ADD_FAILURE() << "read: " << c.says;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
        }
    }
    // A data chunk cut short keeps the whole frames there are.
    EXPECT_EQ(WavFile::Parse(good.substr(0, good.size() - 3)).Frames(), 2);
}

}  // namespace
}  // namespace holdout::test
