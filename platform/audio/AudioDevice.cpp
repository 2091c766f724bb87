#include "platform/audio/AudioDevice.h"

namespace holdout {

namespace {
AudioDevice* installed = nullptr;

// Plays nothing and keeps nothing, so that a long headless run neither grows nor allocates for its
// sounds.
class SilentAudioDevice final : public AudioDevice {
public:
    void Play(AudioSource&) override {}
    void Stop(AudioSource&) override {}
};

AudioDevice& DefaultDevice() {
    static SilentAudioDevice device;
    return device;
}
}  // namespace

AudioDevice& AudioDevice::Current() {
    return installed ? *installed : DefaultDevice();
}

void AudioDevice::Install(AudioDevice* device) {
    installed = device;
}

}  // namespace holdout
