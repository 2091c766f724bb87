/*
 * Plays audio sources through one mixer that SDL's audio thread empties by callback. The game's
 * calls change the mixer under the device lock, and without a device they return early.
 */
#include "app/backend/SdlAudioDevice.h"

#include <SDL.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"

namespace holdout {

SdlAudioDevice::SdlAudioDevice(float volume) {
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
        _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    }
    if (_device == 0) {
        Log::Warning("audio: no sound device ({}); the game plays silently", SDL_GetError());
        return;
    }
    // SDL opens devices paused; the callback runs only from here on.
    SDL_PauseAudioDevice(_device, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
    // Closing stops the callback before the mixer it reads is destroyed.
    if (_device != 0) SDL_CloseAudioDevice(_device);
}

void SdlAudioDevice::Callback(void* self, unsigned char* stream, int length) {
    auto& device = *static_cast<SdlAudioDevice*>(self);
    // The length is in bytes and a stereo frame takes 8, so 4096 bytes ask for 512 frames.
    device._mixer.Mix(reinterpret_cast<float*>(stream),
                      static_cast<std::size_t>(length) / (2 * sizeof(float)));
}

void SdlAudioDevice::Play(AudioSource& source) {
    if (_device == 0 || !source.GetClip()) return;
    // The lock keeps the callback out while the mixer changes.
    SDL_LockAudioDevice(_device);
    _mixer.Play(&source, source.GetClip()->Samples(), source.Volume, source.Loop);
    SDL_UnlockAudioDevice(_device);
}

void SdlAudioDevice::Stop(AudioSource& source) {
    if (_device == 0) return;
    SDL_LockAudioDevice(_device);
    _mixer.Stop(&source);
    SDL_UnlockAudioDevice(_device);
}

}  // namespace holdout
