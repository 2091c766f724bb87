/*
 * Keeps a playing flag and a start time, and derives the position and the end of the clip from
 * game time on demand. Play and Stop change that state first and then tell the current device.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"

namespace holdout {

void AudioSource::Register(Registry& registry) {
    registry.Add<AudioSource>("AudioSource")
        .Field<&AudioSource::Clip>("Clip")
        .Field<&AudioSource::Loop>("Loop")
        .Field<&AudioSource::Volume>("Volume")
        .Field<&AudioSource::PlayOnAwake>("PlayOnAwake");
}

// The playing flag and start time are left at their defaults, so the copy does not claim a sound
// the device never started for it.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      Clip(other.Clip),
      Loop(other.Loop),
      Volume(other.Volume),
      PlayOnAwake(other.PlayOnAwake) {}

void AudioSource::OnEnable() {
    if (PlayOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Play() {
    if (!IsRunning()) {
        Log::Warning("\"{}\": an audio source that is not running cannot play", Object().GetName());
        return;
    }
    const AudioClip* clip = Clip.Get();
    if (!clip) return;
    _playing = true;
    _startTime = GetTime().time;
    Trace::Write("sound", {{"object", Object().GetName()}, {"clip", clip->AssetName()}});
    AudioDevice::Current().Play(*this);
}

void AudioSource::Stop() {
    // The flag stays set after a clip runs out, so the first Stop after that still reaches the
    // device, and further ones do not.
    if (!_playing) return;
    _playing = false;
    AudioDevice::Current().Stop(*this);
}

bool AudioSource::IsPlaying() const {
    if (!_playing) return false;
    const AudioClip* clip = Clip.Get();
    if (!clip || clip->Length() <= 0.0f) return false;
    // A looping clip has no end; one of 2 seconds started at time 10 is over at 12 exactly.
    return Loop || GetTime().time - _startTime < clip->Length();
}

float AudioSource::GetPlaybackTime() const {
    if (!IsPlaying()) return 0.0f;
    const double elapsed = GetTime().time - _startTime;
    // For a looping clip of 2 seconds, 5 seconds elapsed give position 1.
    return static_cast<float>(Loop ? std::fmod(elapsed, static_cast<double>(Clip->Length())) : elapsed);
}

void AudioSource::SetPlaybackTime(float seconds) {
    if (!IsPlaying()) return;
    const double clamped = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(Clip->Length()));
    // Moves the start instead of storing a position: going to second 3 at time 10 sets the start
    // to 7.
    _startTime = GetTime().time - clamped;
}

void AudioSource::SetClip(AssetRef<AudioClip> clip) {
    // Stops before the swap, so the device still sees the old clip on the source.
    Stop();
    Clip = clip;
}

}  // namespace holdout
