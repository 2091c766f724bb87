/*
 * Drives a uniform scale from a sine whose phase grows with frame time, so the frame rate does not
 * set the speed.
 */
#include "game/player/CrossHairAnimation.h"

#include <cmath>

#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace holdout {

void CrossHairAnimation::Register(Registry& registry) {
    registry.Add<CrossHairAnimation>("CrossHairAnimation");
}

void CrossHairAnimation::OnFirstFrame() {
    _baseScale = GetTransform().GetLocalScale().x;
}

void CrossHairAnimation::OnFrame() {
    iterator += GetTime().deltaTime * 10.0f;
    // A base of 1 swings from 1 at sine -1 to 1.5 at sine 1.
    GetTransform().SetLocalScale(glm::vec3(_baseScale + std::sin(iterator) * 0.25f + 0.25f));
}

}  // namespace holdout
