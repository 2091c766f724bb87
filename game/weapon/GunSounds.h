#pragma once

// The sounds of a gun: the shot and the start of a reload. The gun's clips raise "PlayFireSound" and
// "PlayReloadPart1Sound" on the animated object, where the gun's own hooks for them stay silent; this
// component sits beside the gun and plays its two sources from the start for them, while the sound
// switch is on.
//
// Level data: "Fire", "Reload" (AudioSource; either may be left out).
// Animation events: PlayFireSound, PlayReloadPart1Sound.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace holdout {

class AudioSource;
class Registry;

class GunSounds : public Component {
public:
    static void Register(Registry& registry);

    void PlayFireSound();
    void PlayReloadPart1Sound();

    Handle<AudioSource> Fire;
    Handle<AudioSource> Reload;
};

}  // namespace holdout
