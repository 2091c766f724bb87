#pragma once

// A box collider. Level data: "Center", "IsTrigger" (see Collider), "Size" (vec3, full size along each
// local axis, each at least 0; default 1 x 1 x 1).

#include <glm/vec3.hpp>

#include "platform/physics/Collider.h"

namespace holdout {

class BoxCollider : public Collider {
public:
    glm::vec3 Size{1.0f};

    ColliderShape Shape() const override;

    static void Register(Registry& registry);
};

}  // namespace holdout
