/*
 * Shows one upgrade's level and price and sells its next level. The level and the balance are read
 * from PlayerPrefsManager on each call and not cached here, so drawing and buying both work from
 * the stored values. A purchase pays through CollectiblesManager, then stores the raised level,
 * then redraws the item. HasPrice decides for both paths whether a next level is on offer.
 */
#include "game/economy/ShopItem.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "game/economy/CollectiblesManager.h"
#include "game/flow/PlayerPrefsManager.h"
#include "platform/core/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/RichText.h"

namespace holdout {
namespace {

// The store keys of the game's own settings and progress, which no upgrade may take over.
constexpr std::string_view FixedKeys[] = {"Level", "Collectibles", "Sound", "Vibe"};

// An upgrade's level is stored under this key, so sharing one of the fixed keys would let a
// purchase overwrite a setting or the game's progress.
DataProblem CheckKey(const Component& component, const Content&) {
    const std::string& key = static_cast<const ShopItem&>(component).ItemPlayerPrefKey;
    if (key.empty()) return {"ItemPlayerPrefKey", "expected the upgrade's own store key, got an empty one"};
    for (std::string_view fixed : FixedKeys) {
        if (key == fixed)
            return {"ItemPlayerPrefKey", "\"" + key +
                                             "\" is one of the game's own store keys (Level, Collectibles, "
                                             "Sound, Vibe); give the upgrade a key of its own"};
    }
    return {};
}

// `prefix` followed by `number` in decimal.
std::string_view Numbered(std::string_view prefix, int number, std::array<char, 32>& buffer) {
    // The copy has no bounds check, so prefix and number must fit in 32 bytes: "Level: " takes 7
    // and an int at most 11. The result points into `buffer` and is valid only as long as that is.
    char* out = std::copy(prefix.begin(), prefix.end(), buffer.data());
    out = std::to_chars(out, buffer.data() + buffer.size(), number).ptr;
    return {buffer.data(), static_cast<std::size_t>(out - buffer.data())};
}

}  // namespace

void ShopItem::Register(Registry& registry) {
    registry.Add<ShopItem>("ShopItem")
        .Field<&ShopItem::ItemButton>("ItemButton")
        .Field<&ShopItem::LevelText>("LevelText")
        .Field<&ShopItem::PriceText>("PriceText")
        .Field<&ShopItem::ItemPlayerPrefKey>("ItemPlayerPrefKey")
        .Field<&ShopItem::LevelsPrices>("LevelsPrices")
        .Listener<&ShopItem::BuyUpgrade>("BuyUpgrade")
        .Check(&CheckKey);
}

bool ShopItem::HasPrice(int level) const {
    // With prices {0, 50, 100}, levels 1 and 2 have a price and level 3 is the top; an empty table
    // has none.
    return level >= 1 && static_cast<std::size_t>(level) < LevelsPrices.size();
}

void ShopItem::UpdateItem() {
    const int level = PlayerPrefsManager::GetPowerupLevel(ItemPlayerPrefKey);
    RichText* levelText = LevelText.Get();
    Button* button = ItemButton.Get();
    std::array<char, 32> buffer;
    if (!HasPrice(level)) {
        if (levelText) levelText->SetText("Level: MAX");
        if (button) button->SetInteractable(false);
        return;
    }
    const int price = LevelsPrices[static_cast<std::size_t>(level)];
    if (levelText) levelText->SetText(Numbered("Level: ", level, buffer));
    if (RichText* priceText = PriceText.Get()) priceText->SetText(Numbered("", price, buffer));
    if (button) button->SetInteractable(PlayerPrefsManager::GetCollectibles() >= price);
}

void ShopItem::BuyUpgrade() {
    const int level = PlayerPrefsManager::GetPowerupLevel(ItemPlayerPrefKey);
    if (!HasPrice(level)) return;
    const int price = LevelsPrices[static_cast<std::size_t>(level)];
    CollectiblesManager* collectibles = CollectiblesManager::Instance();
    if (!collectibles || PlayerPrefsManager::GetCollectibles() < price) return;
    // Payment comes before the level is raised, so a refused transaction leaves the stored level
    // as it was.
    if (!collectibles->MakeTransaction(price)) return;
    PlayerPrefsManager::SetPowerupLevel(ItemPlayerPrefKey, level + 1);
    UpdateItem();
}

}  // namespace holdout
