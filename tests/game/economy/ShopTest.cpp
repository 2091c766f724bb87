/*
 * Runs the shop in a small JSON scene and checks what a purchase does to the balance, the stored
 * level, the labels and the button. ShopScene wraps the fragments made by Item into a scene that
 * the fixture loads; a test starts the world first, then sets a balance with Open and buys with
 * Click. Stored levels count from 1, and the price of the next step is the list entry at the
 * current level's index, so an item is at its top once its level equals the length of its list.
 * The last test instead checks that loading refuses certain item keys.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/economy/ShopItem.h"
#include "game/economy/ShopManager.h"
#include "game/flow/PlayerPrefsManager.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/LoadError.h"
#include "platform/ui/Button.h"
#include "tests/support/EconomyFixture.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

namespace holdout {
namespace {

// A shop item with its button (bound to BuyUpgrade), level and price labels.
std::string Item(const std::string& name, const std::string& key, const std::string& prices) {
    // The label, button and click references are full paths from the scene root, so they resolve
    // only if the item ends up directly under the object named Shop.
    const std::string path = "Shop/" + name;
    // The prices go in unquoted and must be a JSON array. Name and key are pasted without
    // escaping, so neither may hold a quote or a backslash.
    return R"({"name": ")" + name + R"(", "components": [{"class": "ShopItem", "ItemButton": ")" + path +
           R"(/Buy", "LevelText": ")" + path + R"(/Level", "PriceText": ")" + path +
           R"(/Price", "ItemPlayerPrefKey": ")" + key + R"(", "LevelsPrices": )" + prices + R"(}],
        "children": [
            {"name": "Buy", "components": [{"class": "Button",
                "OnClick": [{"target": ")" +
           path + R"(", "class": "ShopItem", "method": "BuyUpgrade"}]}]},
            {"name": "Level", "components": [{"class": "RichText", "Text": "-"}]},
            {"name": "Price", "components": [{"class": "RichText", "Text": "-"}]}]})";
}

test::TestWorld::Files ShopScene(const std::string& items) {
    // Shop is object 2 and Title is its child 0, so the first item is child 1. ItemKeyMustBeItsOwn
    // expects exactly that place in the load error, so reordering the objects breaks it.
    return {{"scenes/main.json", R"({"objects": [
        {"name": "Managers", "components": [
            {"class": "CollectiblesManager", "UICollectibleText": "Counter"},
            {"class": "ShopManager", "ShopItemsContainer": "Shop"}]},
        {"name": "Counter", "components": [{"class": "RichText"}]},
        {"name": "Shop", "children": [{"name": "Title"}, )" +
                                     items + "]}]}"}};
}

class ShopTest : public test::EconomyTest {
protected:
    // Needs a started game, because the shop manager's instance is dereferenced. The explicit
    // refresh brings labels and buttons in line with the new balance before a test looks at them.
    void Open(int balance) {
        PlayerPrefsManager::SetCollectibles(balance);
        ShopManager::Instance()->UpdateShopItems();
    }
    // Goes through the button's OnClick binding, so a disabled button swallows the click and
    // BuyUpgrade is not reached.
    void Click(const std::string& item) { ButtonOf(item).Click(); }
    Button& ButtonOf(const std::string& item) {
        return test::ComponentAt<Button>(game.GetWorld(), "Shop/" + item + "/Buy");
    }
    std::string LevelText(const std::string& item) {
        return test::LabelAt(game.GetWorld(), "Shop/" + item + "/Level");
    }
    std::string PriceText(const std::string& item) {
        return test::LabelAt(game.GetWorld(), "Shop/" + item + "/Price");
    }

    // Four entries give levels 1 to 4, two give levels 1 and 2, and a single entry leaves nothing
    // to buy. The world is built here, but each test has to start it.
    test::TestWorld game{ShopScene(Item("Magnet", "MagnetLv", "[0, 100, 250, 500]") + ", " +
                                   Item("Shield", "ShieldLv", "[0, 350]") + ", " +
                                   Item("Crown", "CrownLv", "[0]"))};
};

TEST_F(ShopTest, BuyingClimbsThePriceListUntilMax) {
    game.Start();
    Open(400);
    struct Step {
        int balance;
        const char* level;
        const char* price;
        bool enabled;
    };
    // Entry 1 costs 100, so 400 becomes 300; entry 2 costs 250, so 300 becomes 50; entry 3 costs
    // 500, which 50 cannot pay.
    const Step steps[] = {
        {400, "Level: 1", "100", true},
        {300, "Level: 2", "250", true},
        {50, "Level: 3", "500", false},
    };
    // The checks come before the click, so each row describes the shop as the previous click left
    // it.
    for (const Step& step : steps) {
        EXPECT_EQ(PlayerPrefsManager::GetCollectibles(), step.balance);
        EXPECT_EQ(LevelText("Magnet"), step.level);
        EXPECT_EQ(PriceText("Magnet"), step.price);
        EXPECT_EQ(ButtonOf("Magnet").IsInteractable(), step.enabled) << step.level;
        Click("Magnet");
    }
    // The last click hit a disabled button; a direct call is refused by the balance test.
    game->FindObject("Shop/Magnet")->GetComponent<ShopItem>()->BuyUpgrade();
    EXPECT_EQ(PlayerPrefsManager::GetPowerupLevel("MagnetLv"), 3);
    EXPECT_EQ(PlayerPrefsManager::GetCollectibles(), 50);

    Open(500);
    Click("Magnet");
    EXPECT_EQ(PlayerPrefsManager::GetPowerupLevel("MagnetLv"), 4);
    EXPECT_EQ(PlayerPrefsManager::GetCollectibles(), 0);
    EXPECT_EQ(LevelText("Magnet"), "Level: MAX");
    EXPECT_EQ(PriceText("Magnet"), "500") << "the last price stays";
    EXPECT_FALSE(ButtonOf("Magnet").IsInteractable());

    // At the top the item ignores even a button that was enabled by other means.
    PlayerPrefsManager::SetCollectibles(1000);
    // Without this the click would stop at the button and never test the item's own check.
    ButtonOf("Magnet").SetInteractable(true);
    Click("Magnet");
    EXPECT_EQ(PlayerPrefsManager::GetCollectibles(), 1000);
    EXPECT_EQ(PlayerPrefsManager::GetPowerupLevel("MagnetLv"), 4);
}

TEST_F(ShopTest, OneEntryTableStartsAtMax) {
    game.Start();
    Open(1000);
    EXPECT_EQ(LevelText("Crown"), "Level: MAX");
    // The dash is the text from the scene. Reaching the top writes the level label but not the
    // price label, which is why Magnet still shows 500 in the same state.
    EXPECT_EQ(PriceText("Crown"), "-") << "the price label is left as it was";
    EXPECT_FALSE(ButtonOf("Crown").IsInteractable());
}

TEST_F(ShopTest, StaleEnabledButtonAfterAnotherPurchaseChangesNothing) {
    game.Start();
    // 400 pays for either Magnet at 100 or Shield at 350, but not both: after Magnet 300 is left.
    Open(400);
    EXPECT_TRUE(ButtonOf("Shield").IsInteractable());
    Click("Magnet");
    ASSERT_EQ(PlayerPrefsManager::GetCollectibles(), 300);
    EXPECT_TRUE(ButtonOf("Shield").IsInteractable()) << "only the bought item is refreshed";

    // The button still lets the click through, so BuyUpgrade itself has to compare the price with
    // the current balance.
    Click("Shield");
    EXPECT_EQ(PlayerPrefsManager::GetCollectibles(), 300);
    EXPECT_EQ(PlayerPrefsManager::GetPowerupLevel("ShieldLv"), 1);
    EXPECT_EQ(LevelText("Shield"), "Level: 1");

    ShopManager::Instance()->UpdateShopItems();
    EXPECT_FALSE(ButtonOf("Shield").IsInteractable());

    // A balance exactly at the price buys the last level and leaves nothing.
    Open(350);
    Click("Shield");
    EXPECT_EQ(PlayerPrefsManager::GetCollectibles(), 0);
    EXPECT_EQ(LevelText("Shield"), "Level: MAX");
}

TEST_F(ShopTest, StoredLevelOutsideThePriceListOffersNothing) {
    game.Start();
    // Below the first level only a damaged save gets there: entry 0 is no price, and no purchase is free.
    for (int level : {-3, 0, 2}) {
        // Shield has two entries, so level 1 is the one level with something to buy. Level 2
        // equals the list's length, 0 would pick the free entry 0, and -3 would lie before the
        // list.
        PlayerPrefsManager::SetPowerupLevel("ShieldLv", level);
        Open(1000);
        EXPECT_EQ(LevelText("Shield"), "Level: MAX") << level;
        EXPECT_FALSE(ButtonOf("Shield").IsInteractable()) << level;
        ButtonOf("Shield").SetInteractable(true);
        Click("Shield");
        EXPECT_EQ(PlayerPrefsManager::GetCollectibles(), 1000) << level;
        // The odd level is kept as stored, neither clamped nor repaired.
        EXPECT_EQ(PlayerPrefsManager::GetPowerupLevel("ShieldLv"), level);
    }
}

TEST(ShopDataTest, ItemKeyMustBeItsOwn) {
    for (const char* key : {"", "Level", "Collectibles", "Sound", "Vibe"}) {
        // Built outside the try block: the refusal is expected from Start, and an error thrown by
        // the constructor would fail the test.
        test::TestWorld game(ShopScene(Item("Magnet", key, "[0, 100]")));
        try {
            game.Start();
            ADD_FAILURE() << "the key \"" << key << "\" was taken";
        } catch (const LoadError& error) {
            EXPECT_EQ(error.File(), "scenes/main.json");
            EXPECT_EQ(error.Place(), "/objects/2/children/1/components/0/ItemPlayerPrefKey") << error.what();
        }
    }
    // Keys are case-sensitive: "level" is not the saved level's key.
    test::TestWorld game(ShopScene(Item("Magnet", "level", "[0, 100]")));
    EXPECT_NO_THROW(game.Start());
}

}  // namespace
}  // namespace holdout
