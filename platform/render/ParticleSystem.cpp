/*
 * Runs a particle effect from its settings to the draw list. Enabling adds it to the render
 * system's list, and the system then calls Advance with the frame's time step. Advance ages and
 * moves the live particles, emits the burst and the rate's share through Emit, and writes out what
 * is alive. Play only sets flags, so its burst waits for the next Advance.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderSystem.h"

namespace holdout {

namespace {
DataProblem CheckParticles(const Component& component, const Content&) {
    const auto& particles = static_cast<const ParticleSystem&>(component);
    // Written as "not at least" so that NaN, which fails every comparison, is reported too.
    if (!(particles.Rate >= 0.0f)) return {"Rate", "expected particles per second of at least 0"};
    if (!(particles.Lifetime > 0.0f)) return {"Lifetime", "expected seconds above 0"};
    if (!(particles.Speed >= 0.0f)) return {"Speed", "expected a speed of at least 0"};
    if (!(particles.Size > 0.0f)) return {"Size", "expected a size above 0"};
    if (particles.Burst < 0) return {"Burst", "expected a number of particles of at least 0"};
    return {};
}
}  // namespace

void ParticleSystem::Register(Registry& registry) {
    registry.Add<ParticleSystem>("ParticleSystem")
        .Field<&ParticleSystem::PlayOnAwake>("PlayOnAwake")
        .Field<&ParticleSystem::Rate>("Rate")
        .Field<&ParticleSystem::Lifetime>("Lifetime")
        .Field<&ParticleSystem::Speed>("Speed")
        .Field<&ParticleSystem::Size>("Size")
        .Field<&ParticleSystem::Color>("Color")
        .Field<&ParticleSystem::Burst>("Burst")
        .Check(&CheckParticles);
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    // Counts the full request, before Spawn cuts it to the room left.
    _emitted += count;
    Spawn(count);
}

void ParticleSystem::OnCreate() {
    // Room for the most particles there can be, so that Spawn does not reallocate.
    _particles.reserve(MaxParticles);
    if (PlayOnAwake) Play();
}

void ParticleSystem::OnEnable() {
    _system = GetWorld().GetSystem<RenderSystem>();
    if (_system) _system->_particleSystems.push_back(this);
}

void ParticleSystem::OnDisable() {
    if (_system) std::erase(_system->_particleSystems, this);
    _system = nullptr;
    // Live particles go, but the playing state, the emitted count and the carried fraction stay
    // for the next enable.
    _particles.clear();
}

void ParticleSystem::Advance(float seconds, DrawList& out) {
    for (std::size_t i = 0; i < _particles.size();) {
        Particle& particle = _particles[i];
        particle.age += seconds;
        if (particle.age >= Lifetime) {
            // The last particle fills the gap, and `i` stays put because that one has not been
            // aged yet in this pass.
            particle = _particles.back();
            _particles.pop_back();
            continue;
        }
        particle.position += particle.velocity * seconds;
        ++i;
    }
    // New particles come after the ageing above, so they are first drawn at the object's position
    // and at full strength.
    if (_burstDue) {
        _burstDue = false;
        Emit(Burst);
    }
    if (_playing && Rate > 0.0f) {
        _rateCarry += Rate * seconds;
        const int due = static_cast<int>(_rateCarry);
        // Keeps the fraction for later frames: rate 10 and steps of 0.25 s make 2.5, so 2 go out,
        // then 3.
        _rateCarry -= static_cast<float>(due);
        Emit(due);
    }
    for (const Particle& particle : _particles) {
        holdout::Color faded = Color;
        faded.a *= 1.0f - particle.age / Lifetime;
        out.particles.push_back(ParticleDraw{particle.position, Size, faded});
    }
}

void ParticleSystem::Spawn(int count) {
    // With 200 alive, a request for 300 adds 56.
    const int room = MaxParticles - static_cast<int>(_particles.size());
    const glm::vec3 origin = GetTransform().GetPosition();
    for (int i = 0; i < std::min(count, room); ++i) {
        // A direction evenly over the sphere.
        const float z = NextUnit() * 2.0f - 1.0f;
        const float angle = NextUnit() * 6.2831853f;
        const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
        const glm::vec3 direction(ring * std::cos(angle), ring * std::sin(angle), z);
        // Some slower than others, so that a burst fills out instead of growing as a hollow shell.
        const float speed = Speed * (0.35f + 0.65f * NextUnit());
        _particles.push_back(Particle{origin, direction * speed, 0.0f});
    }
}

float ParticleSystem::NextUnit() {
    // xorshift32: particles look random without drawing on the game's shared generator.
    _seed ^= _seed << 13;
    _seed ^= _seed >> 17;
    _seed ^= _seed << 5;
    // The top 24 bits fit a float exactly, so the result is at least 0 and below 1.
    return static_cast<float>(_seed >> 8) / 16777216.0f;
}

}  // namespace holdout
