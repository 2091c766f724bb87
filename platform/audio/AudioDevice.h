#pragma once

// The audio output: it hears every source that starts or stops. Playback position and end are the
// sources' own (they follow game time), so a device only has to make the sound. The device in use is
// behind AudioDevice::Current(); until another is installed it is a
// process-wide silent one that keeps nothing (tests that look at plays install a HeadlessAudioDevice).

namespace holdout {

class AudioSource;

class AudioDevice {
public:
    AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    virtual ~AudioDevice() = default;

    // The source starts its clip from the beginning (it may have been playing it already).
    virtual void Play(AudioSource& source) = 0;
    virtual void Stop(AudioSource& source) = 0;

    static AudioDevice& Current();
    // The caller keeps `device` alive while it is installed; nullptr brings back the silent one.
    static void Install(AudioDevice* device);
};

}  // namespace holdout
