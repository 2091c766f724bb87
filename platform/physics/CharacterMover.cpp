#include "platform/physics/CharacterMover.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Pose.h"

namespace holdout {

namespace {

// A move slides along at most this many surfaces before it stops.
constexpr int MaxSlides = 4;
constexpr float Tiny = 1e-6f;

DataProblem CheckMover(const Component& component, const Content&) {
    const auto& mover = static_cast<const CharacterMover&>(component);
    if (mover.Radius < 0.0f) return {"Radius", "expected a radius of at least 0"};
    if (mover.Height < 0.0f) return {"Height", "expected a height of at least 0"};
    if (mover.StepOffset < 0.0f) return {"StepOffset", "expected a step offset of at least 0"};
    if (mover.SlopeLimit < 0.0f || mover.SlopeLimit > 90.0f)
        return {"SlopeLimit", "expected an angle from 0 to 90 degrees"};
    if (mover.SkinWidth < 0.0f) return {"SkinWidth", "expected a skin width of at least 0"};
    return {};
}

}  // namespace

void CharacterMover::Register(Registry& registry) {
    registry.Add<CharacterMover>("CharacterMover")
        .Field<&Collider::Center>("Center")
        .Field<&CharacterMover::Radius>("Radius")
        .Field<&CharacterMover::Height>("Height")
        .Field<&CharacterMover::StepOffset>("StepOffset")
        .Field<&CharacterMover::SlopeLimit>("SlopeLimit")
        .Field<&CharacterMover::SkinWidth>("SkinWidth")
        .Check(&CheckMover);
}

ColliderShape CharacterMover::Shape() const {
    // Upright: along the local y axis.
    return ColliderShape::Capsule(Center, Radius, Height, 1);
}

void CharacterMover::Move(const glm::vec3& displacement) {
    if (!_physics) return;
    Transform& transform = GetTransform();
    const glm::vec3 start = Pose::World(transform).Apply(Center);
    const float walkable = std::cos(glm::radians(SlopeLimit));
    const glm::vec3 horizontal(displacement.x, 0.0f, displacement.z);
    // On the ground a walk first rises by the step offset, so that it climbs steps, and comes down again
    // by as much as it rose and the step offset more, so that it walks down steps too. When that does not
    // end on walkable ground (off a ledge, or left hanging on an edge too high to climb), the walk is made
    // again without the step.
    const bool walking = _grounded && glm::dot(horizontal, horizontal) > Tiny * Tiny;
    bool grounded = _grounded;
    glm::vec3 centre =
        Travel(start, horizontal, displacement.y, walking ? StepOffset : 0.0f, walkable, grounded);
    if (walking && !grounded) {
        grounded = _grounded;
        centre = Travel(start, horizontal, displacement.y, 0.0f, walkable, grounded);
    }
    _grounded = grounded;

    transform.SetPosition(transform.GetPosition() + (centre - start));
    // Queries later in the frame see the mover where it went.
    _physics->ReadCollider(*_entry);
}

glm::vec3 CharacterMover::Travel(const glm::vec3& start, const glm::vec3& horizontal, float vertical,
                                 float stepUp, float walkable, bool& grounded) const {
    glm::vec3 centre = start;
    glm::vec3 normal;
    const float rise = std::max(vertical, 0.0f);
    if (rise + stepUp > 0.0f) SweepStraight(centre, glm::vec3(0.0f, rise + stepUp, 0.0f), normal);
    const float stepped = std::max(0.0f, centre.y - start.y - rise);
    centre = Slide(centre, horizontal, walkable);
    if (rise > 0.0f) grounded = false;
    const float drop = std::max(-vertical, 0.0f) + stepped + stepUp;
    if (drop > 0.0f)
        grounded = SweepStraight(centre, glm::vec3(0.0f, -drop, 0.0f), normal) && normal.y >= walkable;
    return centre;
}

bool CharacterMover::SweepStraight(glm::vec3& centre, const glm::vec3& delta, glm::vec3& normal) const {
    // The sweep looks a skin width further, so that a surface the mover rests against (a skin width
    // away) counts as met: it stands on the floor it stands on, and slides along the wall it touches.
    const float length = glm::length(delta);
    const glm::vec3 direction = delta / length;
    float fraction = 1.0f;
    if (!_physics->Sweep(*this, centre, direction * (length + SkinWidth), fraction, normal)) {
        centre += delta;
        return false;
    }
    centre += direction * std::clamp(fraction * (length + SkinWidth) - SkinWidth, 0.0f, length);
    return true;
}

glm::vec3 CharacterMover::Slide(glm::vec3 centre, glm::vec3 delta, float walkable) const {
    for (int i = 0; i < MaxSlides && glm::dot(delta, delta) > Tiny * Tiny; ++i) {
        const glm::vec3 before = centre;
        glm::vec3 normal;
        if (!SweepStraight(centre, delta, normal)) break;
        delta -= centre - before;
        // Too steep to walk up: it stops the move like an upright wall would.
        if (normal.y < walkable) {
            normal.y = 0.0f;
            if (glm::dot(normal, normal) < Tiny) break;
            normal = glm::normalize(normal);
        }
        delta -= normal * glm::dot(delta, normal);
    }
    return centre;
}

}  // namespace holdout
