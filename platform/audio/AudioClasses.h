#pragma once

namespace holdout {

class Registry;

// Registers the audio classes: the AudioClip data asset and the AudioSource component.
void RegisterAudioClasses(Registry& registry);

}  // namespace holdout
