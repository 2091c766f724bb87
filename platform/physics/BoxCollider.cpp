/*
 * Declares the box's level data, rejects negative sizes and hands centre and size on as a
 * ColliderShape.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/Registry.h"

namespace holdout {

namespace {
// The cast holds because Register attaches this check to BoxCollider. A size of 0 passes, and an
// empty DataProblem means no problem.
DataProblem CheckSize(const Component& component, const Content&) {
    const glm::vec3& size = static_cast<const BoxCollider&>(component).Size;
    if (size.x < 0.0f || size.y < 0.0f || size.z < 0.0f) return {"Size", "expected sizes of at least 0"};
    return {};
}
}  // namespace

void BoxCollider::Register(Registry& registry) {
    registry.Add<BoxCollider>("BoxCollider")
        .Inherit<Collider>()
        .Field<&BoxCollider::Size>("Size")
        .Check(&CheckSize);
}

ColliderShape BoxCollider::Shape() const {
    return ColliderShape::Box(Center, Size);
}

}  // namespace holdout
