#pragma once

namespace holdout {

class Registry;

// Registers the audio classes and announces the audio world systems, if any.
void RegisterAudioClasses(Registry& registry);

}  // namespace holdout
