/*
 * Starts playing at creation if PlayOnAwake is set, and totals the emitted particles; counts of 0
 * or less are skipped, so they cannot lower the total.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/core/Registry.h"

namespace holdout {

void ParticleSystem::Register(Registry& registry) {
    registry.Add<ParticleSystem>("ParticleSystem").Field<&ParticleSystem::PlayOnAwake>("PlayOnAwake");
}

void ParticleSystem::Emit(int count) {
    if (count > 0) _emitted += count;
}

void ParticleSystem::OnCreate() {
    if (PlayOnAwake) Play();
}

}  // namespace holdout
