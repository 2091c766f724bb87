#pragma once

// A capsule collider: a cylinder with a half sphere at each end. Level data: "Center", "IsTrigger" (see
// Collider), "Radius" (float, default 0.5), "Height" (float, total height with both caps, default 2;
// a height below twice the radius makes a sphere), "Direction" (int, the local axis the capsule lies
// along: 0 x, 1 y, 2 z; default 1). The object's scale along the axis scales the height, the larger of
// the other two scales the radius.

#include "platform/physics/Collider.h"

namespace holdout {

class CapsuleCollider : public Collider {
public:
    float Radius = 0.5f;
    float Height = 2.0f;
    int Direction = 1;

    ColliderShape Shape() const override;

    static void Register(Registry& registry);
};

}  // namespace holdout
