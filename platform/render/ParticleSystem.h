#pragma once

// A particle effect. Headless it keeps count of what it was asked to do: whether it plays and how many
// particles it has emitted in all.
//
// Level data: "PlayOnAwake" (bool, default true: it plays from the moment it is created).

#include <cstdint>

#include "platform/core/Component.h"

namespace holdout {

class Registry;

class ParticleSystem : public Component {
public:
    bool PlayOnAwake = true;

    void Play() { _playing = true; }
    void Stop() { _playing = false; }
    bool IsPlaying() const { return _playing; }
    // Emits particles at once, playing or not; a count below 1 emits none.
    void Emit(int count);
    std::int64_t EmittedCount() const { return _emitted; }

    void OnCreate() override;

    static void Register(Registry& registry);

private:
    bool _playing = false;
    std::int64_t _emitted = 0;
};

}  // namespace holdout
