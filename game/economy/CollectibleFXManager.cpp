/*
 * Reuses the children of two containers in rotation, with sibling order as the only record of
 * which icon is oldest. Both public calls go through Launch, which places the icon; TriggerBonus
 * then adds the amount and its text.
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
    CollectibleFX* icon = Launch(BonusContainer.Get(), worldPosition);
    if (!icon) return;
    // Replaces the amount left from the icon's previous flight, and must come before SetText,
    // which prints Value.
    icon->Value = value;
    icon->SetText();
}

void CollectibleFXManager::AddDiamond(glm::vec3 worldPosition) {
    Launch(CollectiblesContainer.Get(), worldPosition);
}

CollectibleFX* CollectibleFXManager::Launch(SceneObject* container, glm::vec3 worldPosition) {
    if (!container || container->ChildCount() == 0) return nullptr;
    SceneObject& oldest = container->GetChild(container->ChildCount() - 1);
    // With children A, B, C, C is taken and the order becomes C, A, B, so B goes next.
    oldest.SetSiblingIndex(0);
    oldest.SetActive(true);
    CollectibleFX* icon = oldest.GetComponent<CollectibleFX>();
    if (icon) icon->SetTarget(worldPosition);
    return icon;
}

}  // namespace holdout
