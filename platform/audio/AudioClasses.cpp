/*
 * Passes one registry to the clip and the source, which each register themselves.
 */
#include "platform/audio/AudioClasses.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

namespace holdout {

void RegisterAudioClasses(Registry& registry) {
    AudioClip::Register(registry);
    AudioSource::Register(registry);
}

}  // namespace holdout
