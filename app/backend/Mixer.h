#pragma once

// The sound mixer of the windowed game: up to VoiceCount sounds at once, each a buffer of interleaved
// stereo float samples at the device's rate, added together with their volumes and the master volume
// and clipped to [-1, 1]. A voice belongs to a key (the audio source that plays it): playing a key
// again starts its sound over, and a sound that does not loop frees its voice when it ends.
//
// Mix runs on the audio thread; the caller locks the device around Play, Stop and Mix. Nothing here
// allocates after construction.

#include <array>
#include <cstddef>
#include <vector>

namespace holdout {

class Mixer {
public:
    static constexpr int VoiceCount = 32;

    // `samples` must outlive the voice (the device keeps each clip's buffer for the whole run).
    // With every voice busy, the one that started first gives way.
    void Play(const void* key, const std::vector<float>& samples, float volume, bool loop);
    void Stop(const void* key);
    bool IsPlaying(const void* key) const;
    int ActiveVoices() const;
    void SetMasterVolume(float volume) { _masterVolume = volume; }

    // Writes `frames` stereo frames into `out` (2 * frames floats).
    void Mix(float* out, std::size_t frames);

private:
    struct Voice {
        const void* key = nullptr;
        const std::vector<float>* samples = nullptr;
        std::size_t position = 0;
        float volume = 1.0f;
        bool loop = false;
        unsigned long long started = 0;
    };

    std::array<Voice, VoiceCount> _voices{};
    unsigned long long _playCount = 0;
    float _masterVolume = 1.0f;
};

}  // namespace holdout
