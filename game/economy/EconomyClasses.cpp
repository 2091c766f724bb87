/*
 * Puts ten economy classes into the caller's registry by calling the static Register of each in a
 * fixed order; a new class joins with an include above and a call in the function, placed after
 * any base class it derives from.
 */
#include "game/economy/EconomyClasses.h"

#include "game/economy/CollectibleFX.h"
#include "game/economy/CollectibleFXManager.h"
#include "game/economy/CollectiblesManager.h"
#include "game/economy/GreetingsManager.h"
#include "game/economy/HapticManager.h"
#include "game/economy/HapticPresets.h"
#include "game/economy/SettingsManager.h"
#include "game/economy/ShopItem.h"
#include "game/economy/ShopManager.h"
#include "game/economy/SoundManager.h"

namespace holdout {

void RegisterEconomyClasses(Registry& registry) {
    CollectiblesManager::Register(registry);
    CollectibleFX::Register(registry);
    CollectibleFXManager::Register(registry);
    ShopItem::Register(registry);
    ShopManager::Register(registry);
    SoundManager::Register(registry);
    SettingsManager::Register(registry);
    GreetingsManager::Register(registry);
    HapticManager::Register(registry);
    HapticPresets::Register(registry);
}

}  // namespace holdout
