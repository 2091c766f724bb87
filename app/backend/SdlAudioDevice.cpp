#include "app/backend/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"

namespace holdout {

SdlAudioDevice::SdlAudioDevice(std::string dataDir, float volume) : _dataDir(std::move(dataDir)) {
    _mixer.SetMasterVolume(volume);
    SDL_AudioSpec wanted{};
    wanted.freq = 48000;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 512;
    wanted.callback = &SdlAudioDevice::Callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    if (SDL_WasInit(SDL_INIT_AUDIO) != 0) {
        _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    }
    if (_device == 0) {
        Log::Warning("audio: no sound device ({}); the game plays silently", SDL_GetError());
        return;
    }
    _frequency = obtained.freq;
    SDL_PauseAudioDevice(_device, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
    if (_device != 0) SDL_CloseAudioDevice(_device);
}

void SdlAudioDevice::Callback(void* self, unsigned char* stream, int length) {
    auto& device = *static_cast<SdlAudioDevice*>(self);
    device._mixer.Mix(reinterpret_cast<float*>(stream),
                      static_cast<std::size_t>(length) / (2 * sizeof(float)));
}

const std::vector<float>* SdlAudioDevice::Samples(const AudioClip& clip) {
    if (auto found = _clips.find(&clip); found != _clips.end()) return &found->second;
    std::vector<float>& samples = _clips[&clip];
    const std::string path = (std::filesystem::path(_dataDir) / clip.File).string();
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &buffer, &length)) {
        Log::Warning("audio: cannot read {}: {}", path, SDL_GetError());
        return &samples;
    }
    SDL_AudioCVT convert;
    if (SDL_BuildAudioCVT(&convert, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 2, _frequency) < 0) {
        Log::Warning("audio: cannot convert {}: {}", path, SDL_GetError());
        SDL_FreeWAV(buffer);
        return &samples;
    }
    std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(convert.len_mult));
    std::copy(buffer, buffer + length, work.begin());
    SDL_FreeWAV(buffer);
    convert.buf = work.data();
    convert.len = static_cast<int>(length);
    if (convert.needed && SDL_ConvertAudio(&convert) < 0) {
        Log::Warning("audio: cannot convert {}: {}", path, SDL_GetError());
        return &samples;
    }
    const std::size_t bytes = convert.needed ? static_cast<std::size_t>(convert.len_cvt) : length;
    samples.resize(bytes / sizeof(float));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
    return &samples;
}

void SdlAudioDevice::Play(AudioSource& source) {
    if (_device == 0 || !source.GetClip()) return;
    const std::vector<float>* samples = Samples(*source.GetClip());
    SDL_LockAudioDevice(_device);
    _mixer.Play(&source, *samples, source.Volume, source.Loop);
    SDL_UnlockAudioDevice(_device);
}

void SdlAudioDevice::Stop(AudioSource& source) {
    if (_device == 0) return;
    SDL_LockAudioDevice(_device);
    _mixer.Stop(&source);
    SDL_UnlockAudioDevice(_device);
}

int SdlAudioDevice::ActiveVoices() const {
    if (_device == 0) return 0;
    SDL_LockAudioDevice(_device);
    const int count = _mixer.ActiveVoices();
    SDL_UnlockAudioDevice(_device);
    return count;
}

}  // namespace holdout
