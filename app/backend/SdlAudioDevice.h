#pragma once

// The windowed game's sound: an SDL audio device fed by our own Mixer with the clips' own samples
// (48 kHz stereo floats; SDL converts them if the sound card wants another rate). Without a sound card (or
// with SDL's audio unavailable) the device stays silent: it says so once and every Play is a no-op.

#include "app/backend/Mixer.h"
#include "platform/audio/AudioDevice.h"

namespace holdout {

class SdlAudioDevice final : public AudioDevice {
public:
    // SDL's audio subsystem must be up, or the device is silent.
    explicit SdlAudioDevice(float volume);
    ~SdlAudioDevice() override;

    void Play(AudioSource& source) override;
    void Stop(AudioSource& source) override;

private:
    static void Callback(void* self, unsigned char* stream, int length);
    unsigned int _device = 0;
    Mixer _mixer;
};

}  // namespace holdout
