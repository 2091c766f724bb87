/*
 * Records each play with the source's clip, frame and game time at that moment, so a later clip
 * change leaves the record as it was. Stops are only counted.
 */
#include "platform/audio/HeadlessAudioDevice.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"

namespace holdout {

void HeadlessAudioDevice::Play(AudioSource& source) {
    const Time& time = source.GetTime();
    _plays.push_back(PlayRecord{Handle<AudioSource>(source), source.GetClip(), time.frameCount, time.time});
}

void HeadlessAudioDevice::Stop(AudioSource& source) {
    (void)source;
    ++_stops;
}

void HeadlessAudioDevice::Clear() {
    _plays.clear();
    _stops = 0;
}

}  // namespace holdout
