/*
 * Turns its object once, with a draw from the world's shared generator, so the heading depends on
 * the draws made before it.
 */
#include "game/enemies/EnvironementSpecialRotate.h"

#include <glm/vec3.hpp>

#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace holdout {

void EnvironementSpecialRotate::Register(Registry& registry) {
    registry.Add<EnvironementSpecialRotate>("EnvironementSpecialRotate");
}

void EnvironementSpecialRotate::OnFirstFrame() {
    // The upper bound is left out, since 360 would repeat heading 0.
    const int heading = GetWorld().GetRandom().Range(0, 360);
    GetTransform().SetLocalEulerAngles(glm::vec3(0.0f, static_cast<float>(heading), 0.0f));
}

}  // namespace holdout
