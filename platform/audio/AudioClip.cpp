#include "platform/audio/AudioClip.h"

#include <SDL.h>

#include <optional>

#include "platform/core/Registry.h"
#include "platform/scene/FileSource.h"
#include "platform/scene/LoadError.h"

namespace holdout {

void AudioClip::Register(Registry& registry) {
    registry.Add<AudioClip>("AudioClip").Field<&AudioClip::File>("File");
}

void AudioClip::OnLoaded(const FileSource& files, const std::string& assetFile) {
    const std::string shown = files.Describe(assetFile);
    if (File.empty()) throw LoadError(shown, "/File", "expected the path of a WAV file under the data root");
    if (!files.IsInside(File))
        throw LoadError(shown, "/File", "the sound file \"" + File + "\" lies outside the data directory");
    const std::optional<std::string> data = files.Read(File);
    if (!data) throw LoadError(shown, "/File", "no such sound file: \"" + File + "\"");

    // SDL reads the WAV from memory; no audio device is needed for that.
    SDL_RWops* stream = SDL_RWFromConstMem(data->data(), static_cast<int>(data->size()));
    SDL_AudioSpec spec{};
    Uint8* samples = nullptr;
    Uint32 bytes = 0;
    if (!stream || !SDL_LoadWAV_RW(stream, 1, &spec, &samples, &bytes)) {
        throw LoadError(shown, "/File", "\"" + File + "\" is not a readable WAV file: " + SDL_GetError());
    }
    SDL_FreeWAV(samples);
    const int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    if (spec.freq <= 0 || frameBytes <= 0) {
        throw LoadError(shown, "/File", "\"" + File + "\" has no sample rate or channels");
    }
    _frequency = spec.freq;
    _channels = spec.channels;
    _length = static_cast<float>(static_cast<double>(bytes / static_cast<Uint32>(frameBytes)) / spec.freq);
}

}  // namespace holdout
