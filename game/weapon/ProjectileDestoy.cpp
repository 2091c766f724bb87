/*
 * Turns a fuse that runs down in frame time, or a contact with one of three tags, into a blast
 * through one shared routine. OnCreate interns the tags that contacts are compared with, and
 * OnFirstFrame loads the fuse from the level data. A contact sets hasExploded too, so that the
 * fuse adds no blast of its own while the projectile waits for its removal.
 */
#include "game/weapon/ProjectileDestoy.h"

#include "game/weapon/Explosion.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace holdout {

namespace {

// The projectile itself is removed this long after a blast; its visible body goes at once.
constexpr double RemovalDelay = 5.0;

}  // namespace

void ProjectileDestoy::Register(Registry& registry) {
    using P = ProjectileDestoy;
    registry.Add<P>("ProjectileDestoy")
        .Field<&P::delay>("delay")
        .Field<&P::radius>("radius")
        .Field<&P::force>("force")
        .Field<&P::explosionEffect>("explosionEffect")
        .Field<&P::rocket>("rocket");
}

void ProjectileDestoy::OnCreate() {
    _targetTag = Tags::Intern("Target");
    _concreteTag = Tags::Intern("Concrete");
    _metalTag = Tags::Intern("Metal");
}

void ProjectileDestoy::OnFirstFrame() {
    countdown = delay;
}

void ProjectileDestoy::OnFrame() {
    countdown -= GetTime().deltaTime;
    // The countdown stays at or below zero once it has run out, so hasExploded is what stops the
    // later frames.
    if (countdown > 0.0f || hasExploded) return;
    Explosion();
    hasExploded = true;
}

void ProjectileDestoy::OnContactEnter(const Contact& contact) {
    const TagId tag = contact.body->GetTag();
    if (tag != _targetTag && tag != _concreteTag && tag != _metalTag) return;
    Explosion();
    hasExploded = true;
}

void ProjectileDestoy::Explosion() {
    Explode(*this, explosionEffect, radius, force);
    World& world = GetWorld();
    if (SceneObject* body = rocket.Get()) world.Destroy(*body);
    world.Destroy(Object(), RemovalDelay);
}

}  // namespace holdout
