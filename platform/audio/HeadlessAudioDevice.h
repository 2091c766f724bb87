#pragma once

// The audio device of headless runs and tests: silent, it records every play.

#include <cstdint>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Handle.h"

namespace holdout {

class AudioClip;

class HeadlessAudioDevice final : public AudioDevice {
public:
    struct PlayRecord {
        Handle<AudioSource> source;
        const AudioClip* clip = nullptr;
        std::uint64_t frame = 0;
        double time = 0.0;
    };

    void Play(AudioSource& source) override;
    void Stop(AudioSource& source) override;

    const std::vector<PlayRecord>& Plays() const { return _plays; }
    int StopCount() const { return _stops; }
    void Clear();

private:
    std::vector<PlayRecord> _plays;
    int _stops = 0;
};

}  // namespace holdout
