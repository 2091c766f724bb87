#pragma once

// A particle effect: small squares that fly out from its object in random directions, fade out over
// their lifetime and are drawn facing the camera. It keeps count of what it was asked to do: whether it
// plays and how many particles it has emitted in all. While it plays it emits Rate particles a second;
// Emit adds some at once. It holds at most MaxParticles live ones (more are counted but not shown); its
// particles move on once per frame, when the draw list is filled.
//
// Level data: "PlayOnAwake" (bool, default true: it plays from the moment it is created), "Rate"
// (particles per second while playing, at least 0, default 0), "Lifetime" (seconds above 0, default
// 0.5), "Speed" (the fastest particles' world units per second, at least 0, default 2), "Size" (world units
// above 0, default 0.1), "Color" (colour, default white), "Burst" (particles emitted at once each time it
// starts playing, at least 0, default 0: a blast or a splash).

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace holdout {

class Registry;
class RenderSystem;
struct DrawList;

class ParticleSystem : public Component {
public:
    static constexpr int MaxParticles = 256;

    bool PlayOnAwake = true;
    float Rate = 0.0f;
    float Lifetime = 0.5f;
    float Speed = 2.0f;
    float Size = 0.1f;
    holdout::Color Color;
    int Burst = 0;

    void Play() {
        if (!_playing) _burstDue = true;
        _playing = true;
    }
    void Stop() { _playing = false; }
    bool IsPlaying() const { return _playing; }
    // Emits particles at once, playing or not; a count below 1 emits none.
    void Emit(int count);
    std::int64_t EmittedCount() const { return _emitted; }
    int LiveCount() const { return static_cast<int>(_particles.size()); }

    // Moves the particles on by `seconds`, lets the old ones go, emits what the rate asks for, and
    // adds the live ones to the draw list.
    void Advance(float seconds, DrawList& out);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Register(Registry& registry);

private:
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age;
    };

    void Spawn(int count);
    float NextUnit();

    bool _playing = false;
    // The burst goes out at the next move, from where the object is then.
    bool _burstDue = false;
    std::int64_t _emitted = 0;
    float _rateCarry = 0.0f;
    std::uint32_t _seed = 0x9E3779B9u;
    std::vector<Particle> _particles;
    RenderSystem* _system = nullptr;
};

}  // namespace holdout
