#pragma once

// The blast of a grenade or a projectile, at the position of the exploding object: a copy of the
// explosion effect at its pose, every destructible prop with a collider within `radius` broken, then
// every rigid body with a collider within `radius` pushed away from the centre with strength `force`.
// It acts through physics and props only; the life of shootables is not touched.

#include "platform/core/TemplateRef.h"

namespace holdout {

class Component;

void Explode(Component& source, const TemplateRef& explosionEffect, float radius, float force);

}  // namespace holdout
