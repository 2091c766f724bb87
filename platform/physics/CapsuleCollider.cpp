/*
 * Declares the capsule's level data, checks its ranges and passes the values on unchanged as a
 * ColliderShape.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/core/Registry.h"

namespace holdout {

namespace {
// Reports the first problem found, in the order radius, height, direction. A height below twice
// the radius is let through, as it is a valid way to get a sphere.
DataProblem CheckCapsule(const Component& component, const Content&) {
    const auto& capsule = static_cast<const CapsuleCollider&>(component);
    if (capsule.Radius < 0.0f) return {"Radius", "expected a radius of at least 0"};
    if (capsule.Height < 0.0f) return {"Height", "expected a height of at least 0"};
    // The direction is an axis index, so 3 is refused with "got 3".
    if (capsule.Direction < 0 || capsule.Direction > 2)
        return {"Direction", "expected 0 (x), 1 (y) or 2 (z), got " + std::to_string(capsule.Direction)};
    return {};
}
}  // namespace

void CapsuleCollider::Register(Registry& registry) {
    registry.Add<CapsuleCollider>("CapsuleCollider")
        .Inherit<Collider>()
        .Field<&CapsuleCollider::Radius>("Radius")
        .Field<&CapsuleCollider::Height>("Height")
        .Field<&CapsuleCollider::Direction>("Direction")
        .Check(&CheckCapsule);
}

ColliderShape CapsuleCollider::Shape() const {
    return ColliderShape::Capsule(Center, Radius, Height, Direction);
}

}  // namespace holdout
