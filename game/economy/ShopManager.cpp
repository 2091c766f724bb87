/*
 * Walks the direct children of one container in order and has the shop items found there redraw
 * themselves from the store. It keeps no list of items, so children added or removed between two
 * calls are accounted for by the next one.
 */
#include "game/economy/ShopManager.h"

#include "game/economy/ShopItem.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"

namespace holdout {

void ShopManager::Register(Registry& registry) {
    registry.Add<ShopManager>("ShopManager")
        .Field<&ShopManager::ShopItemsContainer>("ShopItemsContainer")
        .Listener<&ShopManager::UpdateShopItems>("UpdateShopItems");
}

void ShopManager::UpdateShopItems() {
    const SceneObject* container = ShopItemsContainer.Get();
    if (!container) return;
    // The count is read again at every step.
    for (std::size_t i = 0; i < container->ChildCount(); ++i) {
        if (ShopItem* item = container->GetChild(i).GetComponent<ShopItem>()) item->UpdateItem();
    }
}

}  // namespace holdout
