/*
 * Mixes keyed voices from a fixed array into one stereo buffer. Play fills a slot and Mix moves
 * each voice's position on; a null key marks a slot as free, and Stop, the end of a sound and Play
 * itself use it to give a slot back.
 */
#include "app/backend/Mixer.h"

#include <algorithm>

namespace holdout {

void Mixer::Play(const void* key, const std::vector<float>& samples, float volume, bool loop) {
    Voice* slot = nullptr;
    for (Voice& voice : _voices) {
        if (voice.key == key) {
            slot = &voice;
            break;
        }
    }
    if (!slot) {
        for (Voice& voice : _voices) {
            if (!voice.key) {
                slot = &voice;
                break;
            }
        }
    }
    // The play count grows with each Play, so the smallest `started` is the oldest voice;
    // replaying a key makes it the newest.
    if (!slot) {
        slot = &*std::min_element(_voices.begin(), _voices.end(),
                                  [](const Voice& a, const Voice& b) { return a.started < b.started; });
    }
    *slot = Voice{key, &samples, 0, volume, loop, ++_playCount};
    // An empty looping sound would otherwise read samples[0] in Mix.
    if (samples.empty()) slot->key = nullptr;
}

void Mixer::Stop(const void* key) {
    for (Voice& voice : _voices) {
        if (voice.key == key) voice.key = nullptr;
    }
}

bool Mixer::IsPlaying(const void* key) const {
    return std::any_of(_voices.begin(), _voices.end(),
                       [key](const Voice& voice) { return voice.key == key; });
}

int Mixer::ActiveVoices() const {
    return static_cast<int>(std::count_if(_voices.begin(), _voices.end(),
                                          [](const Voice& voice) { return voice.key != nullptr; }));
}

void Mixer::Mix(float* out, std::size_t frames) {
    const std::size_t count = frames * 2;
    std::fill(out, out + count, 0.0f);
    for (Voice& voice : _voices) {
        if (!voice.key) continue;
        const std::vector<float>& samples = *voice.samples;
        const float gain = voice.volume * _masterVolume;
        for (std::size_t i = 0; i < count; ++i) {
            // Checked before reading, so a sound that ends exactly with the buffer keeps its key
            // until the next Mix.
            if (voice.position >= samples.size()) {
                if (!voice.loop) {
                    voice.key = nullptr;
                    break;
                }
                voice.position = 0;
            }
            out[i] += samples[voice.position++] * gain;
        }
    }
    for (std::size_t i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace holdout
