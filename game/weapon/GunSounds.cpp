/*
 * Turns two animation events of a gun's clips into sound: each handler passes its own source to
 * one shared helper, which ignores the request while sound is off.
 */
#include "game/weapon/GunSounds.h"

#include "game/economy/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"

namespace holdout {
namespace {
void PlayFromStart(const Handle<AudioSource>& source) {
    if (!SoundManager::IsSoundOn()) return;
    // A source left out of the level data resolves to null and stays silent.
    if (AudioSource* audio = source.Get()) audio->Play();
}
}  // namespace

void GunSounds::Register(Registry& registry) {
    using G = GunSounds;
    registry.Add<GunSounds>("GunSounds")
        .Field<&G::Fire>("Fire")
        .Field<&G::Reload>("Reload")
        .AnimationEvent<&G::PlayFireSound>("PlayFireSound")
        .AnimationEvent<&G::PlayReloadPart1Sound>("PlayReloadPart1Sound");
}

void GunSounds::PlayFireSound() {
    PlayFromStart(Fire);
}

void GunSounds::PlayReloadPart1Sound() {
    PlayFromStart(Reload);
}

}  // namespace holdout
