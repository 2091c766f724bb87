/*
 * Balances pushes from touch motion against a steady pull to the centre. SetOffset moves the
 * container's local position at once and clamps it, while OnFrame shrinks whatever x and y it
 * finds there; that position is the only changing state the two share.
 */
#include "game/player/WeaponsMover.h"

#include <algorithm>

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace holdout {

void WeaponsMover::Register(Registry& registry) {
    registry.Add<WeaponsMover>("WeaponsMover")
        .Field<&WeaponsMover::WeaponContainer>("WeaponContainer")
        .Listener<&WeaponsMover::SetOffset>("SetOffset");
}

void WeaponsMover::OnFirstFrame() {
    if (SceneObject* container = WeaponContainer.Get())
        container->GetTransform().SetLocalPosition(glm::vec3(0.0f));
}

void WeaponsMover::OnFrame() {
    SceneObject* container = WeaponContainer.Get();
    if (!container) return;
    Transform& transform = container->GetTransform();
    // Clamped to 1 so that a frame of half a second or longer lands on the centre instead of
    // overshooting it.
    const float t = std::clamp(GetTime().deltaTime * 2.0f, 0.0f, 1.0f);
    glm::vec3 position = transform.GetLocalPosition();
    position.x -= position.x * t;
    position.y -= position.y * t;
    transform.SetLocalPosition(position);
}

void WeaponsMover::SetOffset(glm::vec2 offset) {
    SceneObject* container = WeaponContainer.Get();
    if (!container) return;
    Transform& transform = container->GetTransform();
    glm::vec3 position = transform.GetLocalPosition();
    // Starting from 0, a motion of 3 gives -0.03; a second one would give -0.06 and is held at
    // -0.05.
    position.x = std::clamp(position.x - offset.x * 0.01f, -_offset, _offset);
    position.y = std::clamp(position.y - offset.y * 0.01f, -_offset, _offset);
    position.z = 0.0f;
    transform.SetLocalPosition(position);
}

}  // namespace holdout
