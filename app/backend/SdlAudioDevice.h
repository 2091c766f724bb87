#pragma once

// The windowed game's sound: an SDL audio device fed by our own Mixer. Each clip's WAV file is read
// and converted to the device's format (stereo float) the first time it plays, and kept for the run.
// Without a sound card (or with SDL's audio unavailable) the device stays silent: it says so once and
// every Play is a no-op.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/backend/Mixer.h"
#include "platform/audio/AudioDevice.h"

namespace holdout {

class AudioClip;

class SdlAudioDevice final : public AudioDevice {
public:
    // `dataDir` is the level data root the clips' files are under. SDL's audio subsystem must be up.
    SdlAudioDevice(std::string dataDir, float volume);
    ~SdlAudioDevice() override;

    void Play(AudioSource& source) override;
    void Stop(AudioSource& source) override;

    bool IsSilent() const { return _device == 0; }
    // Voices sounding now (for tests).
    int ActiveVoices() const;

private:
    static void Callback(void* self, unsigned char* stream, int length);
    const std::vector<float>* Samples(const AudioClip& clip);

    std::string _dataDir;
    unsigned int _device = 0;
    int _frequency = 48000;
    Mixer _mixer;
    std::unordered_map<const AudioClip*, std::vector<float>> _clips;
};

}  // namespace holdout
