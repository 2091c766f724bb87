#pragma once

// A sphere collider. Level data: "Center", "IsTrigger" (see Collider), "Radius" (float, at least 0;
// default 0.5). The largest axis of the object's world scale scales the radius.

#include "platform/physics/Collider.h"

namespace holdout {

class SphereCollider : public Collider {
public:
    float Radius = 0.5f;

    ColliderShape Shape() const override;

    static void Register(Registry& registry);
};

}  // namespace holdout
