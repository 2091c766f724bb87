#pragma once

// Reads a RIFF/WAVE file held in memory: PCM samples of 8, 16, 24 or 32 bits or 32-bit floats, any
// number of channels. Bad data throws std::invalid_argument with what is wrong; the caller names the
// file.
//
// ToDeviceFormat turns the samples into what every audio device of the game plays: 48 kHz, stereo,
// interleaved 32-bit floats from -1 to 1 (mono is copied to both sides, channels past the second are
// dropped, other rates are resampled linearly).

#include <string_view>
#include <vector>

namespace holdout {

struct WavFile {
    static constexpr int DeviceFrequency = 48000;
    static constexpr int DeviceChannels = 2;

    int frequency = 0;
    int channels = 0;
    // Interleaved, one float per channel per frame, from -1 to 1.
    std::vector<float> samples;

    static WavFile Parse(std::string_view bytes);

    int Frames() const { return channels > 0 ? static_cast<int>(samples.size() / channels) : 0; }
    std::vector<float> ToDeviceFormat() const;
};

}  // namespace holdout
