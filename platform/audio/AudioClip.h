#pragma once

// A sound: a WAV file of the level data, named by a data asset.
//
//     data/assets/SoundPop.json: {"class": "AudioClip", "File": "audio/pop.wav"}
//
// The file is read and checked when the asset loads; a file that is missing or not a readable WAV
// stops the load with an error naming the asset file and its "File" field. The clip keeps its sound,
// converted once to the format every audio device plays (48 kHz stereo floats, see WavFile).

#include <string>
#include <vector>

#include "platform/core/DataAsset.h"

namespace holdout {

class Registry;

class AudioClip : public DataAsset {
public:
    static void Register(Registry& registry);

    void OnLoaded(const FileSource& files, const std::string& assetFile) override;

    // Seconds of sound.
    float Length() const { return _length; }
    int Frequency() const { return _frequency; }
    int Channels() const { return _channels; }
    // The sound at WavFile::DeviceFrequency, interleaved left and right, from -1 to 1.
    const std::vector<float>& Samples() const { return _samples; }

    // The WAV file's path under the data root.
    std::string File;

private:
    float _length = 0.0f;
    int _frequency = 0;
    int _channels = 0;
    std::vector<float> _samples;
};

}  // namespace holdout
