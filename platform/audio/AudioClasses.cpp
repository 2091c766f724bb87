#include "platform/audio/AudioClasses.h"

namespace holdout {

void RegisterAudioClasses(Registry& registry) {
    (void)registry;
}

}  // namespace holdout
