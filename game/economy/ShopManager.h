#pragma once

// Refreshes every item of the shop at once, normally whenever the shop is shown.

#include "game/flow/SingletonBaseClass.h"
#include "platform/core/Handle.h"

namespace holdout {

class Registry;

class ShopManager : public SingletonBaseClass<ShopManager> {
public:
    static void Register(Registry& registry);

    // UpdateItem on the ShopItem of every child of ShopItemsContainer, first to last; children without
    // one are skipped.
    void UpdateShopItems();

    Handle<SceneObject> ShopItemsContainer;
};

}  // namespace holdout
