#pragma once

// A character moved by code that collides with the world: an upright capsule (along the object's local
// y axis) that Move slides along walls and stops at obstacles, that climbs steps up to StepOffset high
// and slopes up to SlopeLimit degrees while on the ground, and that reports whether it stands on ground.
// It is a collider itself, so ray casts and triggers see it; dynamic bodies bump into it but do not push
// it, and it does not push them. Triggers never block it.
//
// Level data: "Center" (vec3), "Radius" (float, default 0.5), "Height" (float, total height with both
// caps, default 2), "StepOffset" (float, default 0.3), "SlopeLimit" (float degrees, default 45),
// "SkinWidth" (float, the gap kept to surfaces, default 0.02).

#include <glm/vec3.hpp>

#include "platform/physics/Collider.h"

namespace holdout {

class CharacterMover : public Collider {
public:
    float Radius = 0.5f;
    float Height = 2.0f;
    float StepOffset = 0.3f;
    float SlopeLimit = 45.0f;
    float SkinWidth = 0.02f;

    ColliderShape Shape() const override;

    // Moves the object by a world-space displacement, as far as the world lets it. A mover that does not
    // run stays where it is.
    void Move(const glm::vec3& displacement);
    // Whether the last Move that went down (or walked on the ground) ended on ground no steeper than
    // SlopeLimit. A Move straight up leaves the ground; a Move of nothing changes nothing.
    bool IsGrounded() const { return _grounded; }

    static void Register(Registry& registry);

private:
    // Moves the capsule's centre from `start`: up by `vertical` (if positive) and `stepUp`, along
    // `horizontal`, then down by what it stepped up, `stepUp` more and `-vertical` (if positive). Sets
    // `grounded` when it came down (it leaves it as it is when it did not).
    glm::vec3 Travel(const glm::vec3& start, const glm::vec3& horizontal, float vertical, float stepUp,
                     float walkable, bool& grounded) const;
    // Moves the capsule's centre along `delta` up to the first surface it meets, SkinWidth short of it;
    // returns whether it met one (or ended within SkinWidth of one), and then the surface's normal.
    bool SweepStraight(glm::vec3& centre, const glm::vec3& delta, glm::vec3& normal) const;
    // Moves the centre along `delta`, sliding along what it meets; surfaces steeper than `walkable` (the
    // cosine of the slope limit) count as upright walls.
    glm::vec3 Slide(glm::vec3 centre, glm::vec3 delta, float walkable) const;

    bool _grounded = false;
};

}  // namespace holdout
