/*
 * Holds the process-wide pointer to the installed device and falls back to a silent one, built on
 * first use, while it is null.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/audio/HeadlessAudioDevice.h"

namespace holdout {

namespace {
AudioDevice* installed = nullptr;

AudioDevice& DefaultDevice() {
    static HeadlessAudioDevice device;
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
