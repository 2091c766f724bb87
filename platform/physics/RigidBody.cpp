/*
 * Connects the rigid body component to its Bullet body, which exists for it only while `_entry` is
 * set. Without an entry, velocities are kept in the component's own fields and forces and moves
 * are ignored; with one, Bullet holds the velocities and calls go straight to it or are noted in
 * the entry. Angular velocity is in degrees per second here and in radians in Bullet.
 */
#include "platform/physics/RigidBody.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/physics/BodyEntry.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Physics.h"

namespace holdout {

namespace {
DataProblem CheckBody(const Component& component, const Content&) {
    const auto& body = static_cast<const RigidBody&>(component);
    if (!(body.Mass > 0.0f)) return {"Mass", "expected a mass above 0"};
    if (body.Drag < 0.0f) return {"Drag", "expected a drag of at least 0"};
    if (body.AngularDrag < 0.0f) return {"AngularDrag", "expected a drag of at least 0"};
    return {};
}
}  // namespace

// Velocities are read through the getters, so copying a running body takes Bullet's current
// values, not the stored fields. The link to physics is not copied.
RigidBody::RigidBody(const RigidBody& other)
    : Component(other),
      Mass(other.Mass),
      Drag(other.Drag),
      AngularDrag(other.AngularDrag),
      UseGravity(other.UseGravity),
      IsKinematic(other.IsKinematic),
      _velocity(other.GetVelocity()),
      _angularVelocity(other.GetAngularVelocity()) {}

void RigidBody::Register(Registry& registry) {
    registry.Add<RigidBody>("RigidBody")
        .Field<&RigidBody::Mass>("Mass")
        .Field<&RigidBody::Drag>("Drag")
        .Field<&RigidBody::AngularDrag>("AngularDrag")
        .Field<&RigidBody::UseGravity>("UseGravity")
        .Field<&RigidBody::IsKinematic>("IsKinematic")
        .Check(&CheckBody);
}

void RigidBody::OnEnable() {
    if (Physics* physics = GetWorld().GetSystem<Physics>()) physics->Add(*this);
}

// `_physics` is null when the body was never added, for instance in a world without a physics
// system.
void RigidBody::OnDisable() {
    if (_physics) _physics->Remove(*this);
}

glm::vec3 RigidBody::GetVelocity() const {
    return _entry ? ToGlm(_entry->rigid->getLinearVelocity()) : _velocity;
}

void RigidBody::SetVelocity(const glm::vec3& velocity) {
    if (!_entry) {
        _velocity = velocity;
        return;
    }
    _entry->rigid->setLinearVelocity(ToBullet(velocity));
    // A sleeping body would keep still despite its new velocity, so it is woken.
    _entry->rigid->activate(true);
}

glm::vec3 RigidBody::GetAngularVelocity() const {
    return _entry ? glm::degrees(ToGlm(_entry->rigid->getAngularVelocity())) : _angularVelocity;
}

void RigidBody::SetAngularVelocity(const glm::vec3& degreesPerSecond) {
    if (!_entry) {
        _angularVelocity = degreesPerSecond;
        return;
    }
    _entry->rigid->setAngularVelocity(ToBullet(glm::radians(degreesPerSecond)));
    _entry->rigid->activate(true);
}

void RigidBody::AddForce(const glm::vec3& force, ForceMode mode) {
    // Tests the kinematic setting applied to the entry, not the public IsKinematic field.
    if (!_entry || _entry->applied.kinematic) return;
    btRigidBody& rigid = *_entry->rigid;
    rigid.activate(true);
    // A force acts over the step's time, while an impulse changes the velocity at once: 10 on a
    // mass of 2 adds 5 units per second.
    if (mode == ForceMode::Force)
        rigid.applyCentralForce(ToBullet(force));
    else
        rigid.applyCentralImpulse(ToBullet(force));
}

void RigidBody::AddExplosionForce(float force, const glm::vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!_entry || _entry->applied.kinematic) return;
    btVector3 low;
    btVector3 high;
    _entry->rigid->getAabb(low, high);
    // Distance is measured to the nearest point of the body's bounds, so a blast inside them acts
    // at full strength. With force 100 and radius 10, a distance of 4 leaves 60. A radius of 0 or
    // less means no limit and no falloff.
    const float distance = glm::distance(glm::clamp(position, ToGlm(low), ToGlm(high)), position);
    if (radius > 0.0f && distance > radius) return;
    const float strength = radius > 0.0f ? force * (1.0f - distance / radius) : force;
    // Lowering the blast point tilts the push upwards without changing the strength found above.
    const glm::vec3 blast = position - glm::vec3(0.0f, upwardsModifier, 0.0f);
    const glm::vec3 away = ToGlm(_entry->rigid->getCenterOfMassPosition()) - blast;
    const glm::vec3 direction =
        glm::dot(away, away) > 1e-12f ? glm::normalize(away) : glm::vec3(0.0f, 1.0f, 0.0f);
    AddForce(direction * strength, mode);
}

// Only notes the target; a later call before it is applied replaces it.
void RigidBody::MovePosition(const glm::vec3& position) {
    if (_entry) _entry->movePosition = position;
}

void RigidBody::MoveRotation(const glm::quat& rotation) {
    if (_entry) _entry->moveRotation = glm::normalize(rotation);
}

bool RigidBody::IsSleeping() const {
    return _entry && _entry->rigid->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace holdout
