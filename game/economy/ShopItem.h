#pragma once

// One upgrade of the shop. Its level is kept in the store under ItemPlayerPrefKey (1 when absent);
// LevelsPrices[n] is the price of leaving level n, so entry 0 is never read and a table of k entries
// offers k - 1 purchases before the item shows "Level: MAX". Purchases pay from the stored balance.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace holdout {

class Button;
class Registry;
class RichText;

class ShopItem : public Component {
public:
    static void Register(Registry& registry);

    // Shows the level and the price of the next one, and lets the button buy it only when the stored
    // balance covers the price; at the top level shows "Level: MAX" and disables the button.
    void UpdateItem();
    // Buys the next level if the stored balance covers its price, then refreshes this item only.
    void BuyUpgrade();

    Handle<Button> ItemButton;
    Handle<RichText> LevelText;
    Handle<RichText> PriceText;
    std::string ItemPlayerPrefKey;
    std::vector<int> LevelsPrices;

private:
    // Whether `level` has a price: a stored level outside the table (past the top, or below 1 from a
    // damaged save) shows "Level: MAX" and offers nothing to buy.
    bool HasPrice(int level) const;
};

}  // namespace holdout
