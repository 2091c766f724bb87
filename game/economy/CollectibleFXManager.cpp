/*
 * Reuses interface icons by rotating a container's children, with sibling order as the only record
 * of launch order. TriggerBonus and AddDiamond both go through Launch; the bonus path also settles
 * the old amount before it and writes the new one after it.
 */
#include "game/economy/CollectibleFXManager.h"

#include "game/economy/CollectibleFX.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"

namespace holdout {

void CollectibleFXManager::Register(Registry& registry) {
    registry.Add<CollectibleFXManager>("CollectibleFXManager")
        .Field<&CollectibleFXManager::CollectiblesContainer>("CollectiblesContainer")
        .Field<&CollectibleFXManager::BonusContainer>("BonusContainer")
        .Listener<&CollectibleFXManager::AddDiamond>("AddDiamond");
}

void CollectibleFXManager::TriggerBonus(glm::vec3 worldPosition, int value) {
    SceneObject* container = BonusContainer.Get();
    if (!container || container->ChildCount() == 0) return;
    // The oldest icon may still carry an amount: it is paid before the icon is sent again.
    CollectibleFX* oldest = container->GetChild(container->ChildCount() - 1).GetComponent<CollectibleFX>();
    if (oldest && oldest->IsFlying()) oldest->Arrive();
    CollectibleFX* icon = Launch(container, worldPosition);
    if (!icon) return;
    // Written only after the earlier flight has landed: an icon flying with 10 and sent again with
    // 25 pays 10 now and 25 on its next arrival.
    icon->Value = value;
    icon->SetText();
}

void CollectibleFXManager::AddDiamond(glm::vec3 worldPosition) {
    // A plain icon still in flight is sent again without arriving, so its interrupted flight
    // raises no event.
    Launch(CollectiblesContainer.Get(), worldPosition);
}

void CollectibleFXManager::LandBonuses() {
    const SceneObject* container = BonusContainer.Get();
    if (!container) return;
    for (const auto& child : container->Children()) {
        CollectibleFX* icon = child->GetComponent<CollectibleFX>();
        // Icons that have landed are inactive and are skipped, so calling this twice in a row pays
        // nothing more.
        if (icon && icon->IsFlying()) icon->Arrive();
    }
}

CollectibleFX* CollectibleFXManager::Launch(SceneObject* container, glm::vec3 worldPosition) {
    if (!container || container->ChildCount() == 0) return nullptr;
    SceneObject& oldest = container->GetChild(container->ChildCount() - 1);
    // With children A, B, C the launch takes C and leaves C, A, B, so the next one takes B.
    oldest.SetSiblingIndex(0);
    oldest.SetActive(true);
    CollectibleFX* icon = oldest.GetComponent<CollectibleFX>();
    // A child without a CollectibleFX is still moved to the front and switched on, but the caller
    // gets nullptr.
    if (icon) icon->SetTarget(worldPosition);
    return icon;
}

}  // namespace holdout
