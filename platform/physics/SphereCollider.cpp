/*
 * Registers the sphere's level data, with a check that reports a negative radius, and builds its
 * shape from the current Center and Radius at each call, so a changed radius shows in the next
 * shape asked for.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/Registry.h"

namespace holdout {

namespace {
DataProblem CheckRadius(const Component& component, const Content&) {
    if (static_cast<const SphereCollider&>(component).Radius < 0.0f)
        return {"Radius", "expected a radius of at least 0"};
    return {};
}
}  // namespace

void SphereCollider::Register(Registry& registry) {
    registry.Add<SphereCollider>("SphereCollider")
        .Inherit<Collider>()
        .Field<&SphereCollider::Radius>("Radius")
        .Check(&CheckRadius);
}

ColliderShape SphereCollider::Shape() const {
    return ColliderShape::Sphere(Center, Radius);
}

}  // namespace holdout
