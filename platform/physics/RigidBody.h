#pragma once

// A rigid body: its object moves under gravity, forces and contacts, and the colliders on it and below
// it (down to another body) make up its shape. A kinematic body is moved by code (MovePosition,
// MoveRotation, or its transform) and pushes dynamic bodies without being pushed.
//
// The physics reads the public fields when the body enters the world and before every step, so code may
// change them at any time. Velocities, forces and moves act only on a body that runs; a body switched
// off and on again keeps its velocities.
//
// Level data: "Mass" (float above 0, default 1), "Drag" and "AngularDrag" (float, at least 0, default 0
// and 0.05: the share of velocity lost per second is 1 - e^-drag), "UseGravity" (bool, default true),
// "IsKinematic" (bool, default false).

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace holdout {

class Physics;
class Registry;
struct BodyEntry;

enum class ForceMode : std::uint8_t {
    // A force in newtons, applied over the next physics step: the velocity changes by force / mass * step.
    Force,
    // A change of momentum at once: the velocity changes by impulse / mass.
    Impulse,
};

class RigidBody : public Component {
public:
    float Mass = 1.0f;
    float Drag = 0.0f;
    float AngularDrag = 0.05f;
    bool UseGravity = true;
    bool IsKinematic = false;

    RigidBody() = default;
    // A copy is a new body with the same data and velocities; it enters physics on its own when it runs.
    RigidBody(const RigidBody& other);

    // World units per second.
    glm::vec3 GetVelocity() const;
    void SetVelocity(const glm::vec3& velocity);
    // Degrees per second about each world axis.
    glm::vec3 GetAngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& degreesPerSecond);

    // Pushes the body through its centre. Kinematic bodies ignore forces.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // A blast at `position`: the body is pushed away from the blast point, which `upwardsModifier`
    // lowers (so that bodies are thrown upwards as well), with the strength `force` * (1 - d / radius),
    // where d is the distance from `position` to the nearest point of the body's bounding box. A body
    // farther than `radius` gets nothing; a radius of 0 or less pushes with the full force at any distance.
    void AddExplosionForce(float force, const glm::vec3& position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // Moves the body to a world pose at the next physics step (a kinematic body sweeps there, pushing
    // what is in the way; a dynamic one is placed there). The transform follows after the step.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    // True while the physics has put the body to rest (it wakes when touched or pushed).
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Register(Registry& registry);

private:
    friend class Physics;

    Physics* _physics = nullptr;
    BodyEntry* _entry = nullptr;
    // Velocities while the body is out of the world.
    glm::vec3 _velocity{0.0f};
    glm::vec3 _angularVelocity{0.0f};
};

}  // namespace holdout
