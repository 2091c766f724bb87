#pragma once

// Plays one clip at a time on its object. Headless, playback follows game time: a clip started at game
// time t is at GetTime().time - t seconds, and a clip that does not loop ends at its length. Nothing
// runs per frame; the position is worked out when asked for.
//
// Level data:
//   "Clip" (asset AudioClip)   what it plays
//   "Loop" (bool)              start again at the end instead of stopping
//   "Volume" (float, 0..1)     default 1
//   "PlayOnAwake" (bool)       play each time the source starts running (default false)
//
// Each Play is traced ("sound") and goes to the AudioDevice in use. A source stops when it stops
// running (disabled, its object made inactive or destroyed).

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/DataAsset.h"

namespace holdout {

class Registry;

class AudioSource : public Component {
public:
    static void Register(Registry& registry);

    AudioSource() = default;
    // A copy starts silent, with the original's level data.
    AudioSource(const AudioSource& other);

    void OnEnable() override;
    void OnDisable() override;

    // Plays the clip from its start; a clip that is already playing starts again. A source without a
    // clip, or one that is not running, stays silent.
    void Play();
    void Stop();
    bool IsPlaying() const;
    // Seconds into the clip: 0 when stopped or when a clip that does not loop has ended.
    float GetPlaybackTime() const;
    // Moves the playing clip to `seconds` (clamped to the clip); a clip that does not loop and is moved
    // to its end stops. Without a playing clip this does nothing.
    void SetPlaybackTime(float seconds);

    const AudioClip* GetClip() const { return Clip.Get(); }
    // Takes another clip; a clip that was playing stops.
    void SetClip(AssetRef<AudioClip> clip);

    AssetRef<AudioClip> Clip;
    bool Loop = false;
    float Volume = 1.0f;
    bool PlayOnAwake = false;

private:
    // Game time at which the playing clip was at 0 seconds.
    double _startTime = 0.0;
    bool _playing = false;
};

}  // namespace holdout
