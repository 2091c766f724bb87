/*
 * Tests the path of earned points from a kill to the stored balance. The icon manager launches a
 * pooled icon at the kill's place on screen, the icon flies to the counter, and on arrival its
 * event credits the collectibles manager, which shows the sum and writes it to the preferences
 * when the level is won. The fixture starts one world with both managers. The tests set the stored
 * balance first and then call Init, which loads it into the counter and clears the level's gain.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/economy/CollectibleFXManager.h"
#include "game/economy/CollectiblesManager.h"
#include "game/flow/PlayerPrefsManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "tests/support/EconomyFixture.h"
#include "tests/support/TestWorld.h"

namespace holdout {
namespace {

// A bonus icon of the pool: inactive until launched, flying to the counter, crediting the counter.
std::string BonusIcon(const std::string& name) {
    // BonusText points back at the icon's own label, so the amount is shown on the flying icon.
    // Event is what turns an arrival into points, as it calls AddCollectibles on the manager.
    return R"({"name": ")" + name + R"(", "active": false, "components": [{"class": "CollectibleFX",
        "Target": "Counter", "Speed": 6, "BonusText": "Bonus/)" +
           name + R"(",
        "Event": [{"target": "Managers", "class": "CollectiblesManager", "method": "AddCollectibles"}]},
        {"class": "RichText"}]})";
}

// The counter high on a portrait screen, a camera at the origin, four bonus icons and one plain icon
// worth 7.
test::TestWorld::Files EconomyScene() {
    // The order B0 to B3 matters, because launches take the last child of "Bonus" and move it to
    // the front. The plain icon sits in a container of its own and has no label.
    return {
        {"animation/Counter.json", R"({"parameters": [{"name": "Grow", "type": "trigger"}]})"},
        {"scenes/main.json", R"({"objects": [
            {"name": "Camera", "tag": "MainCamera", "components": [{"class": "Camera"}]},
            {"name": "Managers", "components": [
                {"class": "CollectiblesManager", "UICollectibleText": "Counter", "TextAnimator": "Counter"},
                {"class": "CollectibleFXManager", "BonusContainer": "Bonus", "CollectiblesContainer": "Plain"}]},
            {"name": "Counter", "position": [540, 1800, 0],
             "components": [{"class": "RichText"}, {"class": "Animator", "Controller": "Counter"}]},
            {"name": "Bonus", "children": [)" +
                                 BonusIcon("B0") + ", " + BonusIcon("B1") + ", " + BonusIcon("B2") + ", " +
                                 BonusIcon("B3") + R"(]},
            {"name": "Plain", "children": [{"name": "Diamond", "active": false, "components": [
                {"class": "CollectibleFX", "Target": "Counter", "Speed": 6, "Value": 7,
                 "Event": [{"target": "Managers", "class": "CollectiblesManager", "method": "AddCollectibles"}]}]}]}
        ]})"},
    };
}

// In front of the camera, far below the counter on screen.
const glm::vec3 KillPlace(0.0f, 0.0f, 10.0f);

// Holds one started economy scene per test. The two manager pointers are borrowed from objects of
// that scene and are valid only as long as `game` lives.
class CollectiblesTest : public test::EconomyTest {
protected:
    CollectiblesTest() : game(EconomyScene()) {
        // The managers are components of the scene, so the world is started before their instances
        // are fetched.
        game.Start();
        manager = CollectiblesManager::Instance();
        icons = CollectibleFXManager::Instance();
    }

    std::string Counter() { return test::LabelAt(game.GetWorld(), "Counter"); }
    SceneObject& Bonus() { return *game->FindObject("Bonus"); }
    // Counts the icons in flight, since an icon of the pool is active from its launch until it
    // arrives.
    int ActiveBonusIcons() {
        int active = 0;
        for (const auto& icon : Bonus().Children()) active += icon->IsActiveSelf() ? 1 : 0;
        return active;
    }

    test::TestWorld game;
    CollectiblesManager* manager = nullptr;
    CollectibleFXManager* icons = nullptr;
};

TEST_F(CollectiblesTest, CounterShowsAtLeastSixDigits) {
    struct Case {
        int balance;
        const char* text;
    };
    // Padding goes up to six digits and never cuts a longer number. The minus sign is not counted
    // among the six, so -250 becomes -000250.
    const Case cases[] = {
        {0, "000000"},        {250, "000250"},         {999999, "999999"},
        {1000000, "1000000"}, {INT_MAX, "2147483647"}, {-250, "-000250"},
    };
    for (const Case& c : cases) {
        PlayerPrefsManager::SetCollectibles(c.balance);
        // Changing the preference alone does not touch the label; Init reads the balance and
        // redraws it.
        manager->Init();
        EXPECT_EQ(Counter(), c.text) << c.balance;
    }
}

TEST_F(CollectiblesTest, GainsStayOnTheCounterUntilSaved) {
    PlayerPrefsManager::SetCollectibles(250);
    manager->Init();
    const Animator& counter = *game->FindObject("Counter")->GetComponent<Animator>();
    EXPECT_FALSE(counter.GetBool("Grow"));
    manager->AddCollectibles(25);
    EXPECT_TRUE(counter.GetBool("Grow")) << "the counter grows with each gain";
    manager->AddCollectibles(5);
    // 250 stored plus 25 and 5 gained. The label shows the sum, while the level score holds the
    // gain alone.
    EXPECT_EQ(Counter(), "000280");
    EXPECT_EQ(manager->GetLevelScore(), 30);
    EXPECT_EQ(PlayerPrefsManager::GetCollectibles(), 250) << "nothing is saved before a win";

    // A new level set-up drops what was not saved.
    manager->Init();
    EXPECT_EQ(Counter(), "000250");
    EXPECT_EQ(manager->GetLevelScore(), 0);

    manager->AddCollectibles(40);
    // Saving makes the 40 part of the stored 250, and the Init after it must neither lose it nor
    // add it again.
    manager->SaveCollectibles();
    manager->Init();
    EXPECT_EQ(PlayerPrefsManager::GetCollectibles(), 290);
    EXPECT_EQ(Counter(), "000290");
    EXPECT_EQ(manager->GetLevelScore(), 0);
}

TEST_F(CollectiblesTest, GainsStopAtTheEdgeOfTheStoredRange) {
    // Five below the largest int, so a plain addition of 25 would overflow. The sum has to stop at
    // INT_MAX, both in the preferences and on the label.
    PlayerPrefsManager::SetCollectibles(INT_MAX - 5);
    manager->Init();
    manager->AddCollectibles(25);
    manager->SaveCollectibles();
    EXPECT_EQ(PlayerPrefsManager::GetCollectibles(), INT_MAX);
    EXPECT_EQ(Counter(), "2147483647");
}

TEST_F(CollectiblesTest, TransactionsPayFromTheStoredBalance) {
    struct Case {
        int balance;
        int price;
        bool paid;
        int left;
    };
    // A price equal to the balance can be paid, one point short is refused and leaves the balance
    // alone, and a price of 0 works even with nothing stored.
    const Case cases[] = {
        {100, 100, true, 0},
        {99, 100, false, 99},
        {400, 150, true, 250},
        {0, 0, true, 0},
    };
    for (const Case& c : cases) {
        PlayerPrefsManager::SetCollectibles(c.balance);
        manager->Init();
        EXPECT_EQ(manager->MakeTransaction(c.price), c.paid) << c.balance << " for " << c.price;
        EXPECT_EQ(PlayerPrefsManager::GetCollectibles(), c.left) << c.balance << " for " << c.price;
    }
}

TEST_F(CollectiblesTest, PurchaseMidLevelDropsTheLevelsGain) {
    PlayerPrefsManager::SetCollectibles(50);
    manager->Init();
    manager->AddCollectibles(100);
    // The counter shows 150, but only the stored 50 can be spent.
    EXPECT_FALSE(manager->MakeTransaction(100));
    EXPECT_EQ(Counter(), "000150");
    // A refused purchase changes nothing, so the unsaved gain is still there.
    EXPECT_EQ(manager->GetLevelScore(), 100);

    // A paid purchase goes by the stored balance: 50 - 30 = 20. The counter is reloaded from that,
    // and the unsaved 100 are gone.
    EXPECT_TRUE(manager->MakeTransaction(30));
    EXPECT_EQ(PlayerPrefsManager::GetCollectibles(), 20);
    EXPECT_EQ(Counter(), "000020");
    EXPECT_EQ(manager->GetLevelScore(), 0);
}

TEST_F(CollectiblesTest, IconLaunchesAtTheScreenPointAndFliesItsShareEachFrame) {
    manager->Init();
    icons->TriggerBonus(KillPlace, 25);
    // The launched icon is moved to index 0, so it is fetched after the launch.
    SceneObject& icon = Bonus().GetChild(0);
    EXPECT_EQ(icon.GetName(), "B3") << "the last icon moved to the front";
    EXPECT_TRUE(icon.IsActiveSelf());
    EXPECT_EQ(test::LabelAt(game.GetWorld(), "Bonus/B3"), "+25");
    const glm::vec3 start = Camera::Main(game.GetWorld())->WorldToScreenPoint(KillPlace);
    // Compared exactly, as no frame has run yet and the icon must sit on the projected point
    // itself.
    EXPECT_EQ(icon.GetTransform().GetPosition(), start);

    const glm::vec3 counter = game->FindObject("Counter")->GetTransform().GetPosition();
    game.Step();
    // Speed 6 over 1/60 of a second covers a tenth of the way to the counter in this frame.
    const glm::vec3 expected = start + (counter - start) * (6.0f / 60.0f);
    const glm::vec3 now = icon.GetTransform().GetPosition();
    EXPECT_NEAR(now.x, expected.x, 1e-3f);
    EXPECT_NEAR(now.y, expected.y, 1e-3f);
    EXPECT_NEAR(now.z, expected.z, 1e-3f);

    // Two seconds are ample for the flight. Being switched off and being credited are checked
    // together, as both belong to the arrival.
    game.Step(120);
    EXPECT_FALSE(icon.IsActiveSelf()) << "arrived and switched off";
    EXPECT_EQ(Counter(), "000025");
}

TEST_F(CollectiblesTest, IconAlreadyWithinReachArrivesOnItsNextFrame) {
    manager->Init();
    icons->TriggerBonus(KillPlace, 9);
    // The icon still stands at its launch point, so the counter can be placed relative to it
    // before the first frame moves anything.
    SceneObject& icon = Bonus().GetChild(0);
    // Move the counter to just within reach of the launch point (31 of about 31.6 units).
    game->FindObject("Counter")->GetTransform().SetPosition(icon.GetTransform().GetPosition() +
                                                            glm::vec3(0.0f, 31.0f, 0.0f));
    EXPECT_EQ(Counter(), "000000") << "nothing is credited before the icon's frame";
    game.Step();
    EXPECT_FALSE(icon.IsActiveSelf());
    EXPECT_EQ(Counter(), "000009");

    // The next launch from the same place arrives on its next frame too.
    icons->TriggerBonus(KillPlace, 1);
    game.Step();
    // The counter is still 31 units from the launch point, so this icon lands at once too: 9 + 1 =
    // 10.
    EXPECT_EQ(Counter(), "000010");
    EXPECT_EQ(ActiveBonusIcons(), 0);
}

TEST_F(CollectiblesTest, TenKillsWithFourIconsCreditEveryKill) {
    manager->Init();
    // One kill a frame, each worth a bit of its own, so the credited sum tells which icons arrived.
    for (int kill = 0; kill < 10; ++kill) {
        // Amounts 1, 2, 4 and so on up to 512. A lost or doubled credit changes the sum in a way
        // that tells which kill it was.
        icons->TriggerBonus(KillPlace, 1 << kill);
        game.Step();
        // The pool never grows: with four icons in the air, the next kill has to reuse one of
        // them.
        EXPECT_LE(ActiveBonusIcons(), 4);
    }
    // Kills 0 to 5 are credited, 1 + 2 + 4 + 8 + 16 + 32 = 63. The last four, worth 64 to 512, are
    // still on the four icons.
    EXPECT_EQ(manager->GetLevelScore(), (1 << 6) - 1)
        << "an icon sent again while in flight first lands what it carried: the first six kills";
    // Launches take B3, B2, B1, B0 and round again: the seventh kill took B1, the last one B2.
    EXPECT_EQ(test::LabelAt(game.GetWorld(), "Bonus/B1"), "+64");
    EXPECT_EQ(Bonus().GetChild(0).GetName(), "B2");
    game.Step(120);
    EXPECT_EQ(ActiveBonusIcons(), 0);
    // Once those four land, the sum of all ten is 1023.
    EXPECT_EQ(manager->GetLevelScore(), (1 << 10) - 1) << "every kill paid once";
}

TEST_F(CollectiblesTest, PointsInFlightAtTheWinAreBankedOnce) {
    // Two kills pay 20 and 5; their icons are still flying when the level is won (or lost) and the screen
    // moves on at once.
    enum class Next { Wait, NextLevel, Buy, KillAfterWin, Quit };
    struct Case {
        const char* what;
        bool won;
        Next next;
        int stored;  // from a balance of 100
    };
    // Winning banks the points in the air as well: 100 + 20 + 5 = 125. A purchase then leaves 95,
    // and a later kill of 7 makes it 132. A lost level stays at 100.
    const Case cases[] = {
        {"won, the icons land later", true, Next::Wait, 125},
        {"won, next level at once", true, Next::NextLevel, 125},
        {"won, a purchase of 30", true, Next::Buy, 95},
        {"won, one more kill of 7 after the win", true, Next::KillAfterWin, 132},
        {"won, the game quits", true, Next::Quit, 125},
        {"lost: nothing is banked", false, Next::NextLevel, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one world, so the balance and the level's gain are reset here. The icons
        // need no reset, as the end of each case checks that none is active.
        PlayerPrefsManager::SetCollectibles(100);
        manager->Init();
        icons->TriggerBonus(KillPlace, 20);
        icons->TriggerBonus(KillPlace, 5);
        game.Step();
        // The whole test rests on both icons still being in flight, so it stops here if one has
        // landed.
        ASSERT_EQ(ActiveBonusIcons(), 2);
        // Saved while the icons are still flying, so their points have to be counted without
        // waiting for the arrival.
        if (c.won) manager->SaveCollectibles();
        switch (c.next) {
            case Next::Wait:
                break;
            case Next::NextLevel:
                manager->Init();
                break;
            case Next::Buy:
                EXPECT_TRUE(manager->MakeTransaction(30));
                break;
            case Next::KillAfterWin:
                icons->TriggerBonus(KillPlace, 7);
                // The extra kill's icon gets time to land before the next level is set up, so its
                // 7 points arrive after the save.
                game.Step(120);
                manager->Init();
                break;
            case Next::Quit:
                // Only tells the world that it is quitting; the world can still be stepped below.
                game->NotifyQuit();
                break;
        }
        // Gives leftover icons time to arrive. If one paid again after its points were banked, the
        // stored balance would be too high.
        game.Step(120);
        EXPECT_EQ(ActiveBonusIcons(), 0);
        EXPECT_EQ(PlayerPrefsManager::GetCollectibles(), c.stored);
        manager->Init();
        EXPECT_EQ(manager->GetLevelScore(), 0) << "nothing of one attempt arrives in the next";
        // Checked a second time because the Init just above must not bank anything either.
        EXPECT_EQ(PlayerPrefsManager::GetCollectibles(), c.stored);
    }
}

TEST_F(CollectiblesTest, PlainIconsKeepTheirAuthoredValue) {
    manager->Init();
    // AddDiamond takes no amount, so the 7 credited below can only come from the icon's Value in
    // the scene.
    icons->AddDiamond(KillPlace);
    EXPECT_TRUE(game->FindObject("Plain/Diamond")->IsActiveSelf());
    game.Step(120);
    EXPECT_FALSE(game->FindObject("Plain/Diamond")->IsActiveSelf());
    EXPECT_EQ(Counter(), "000007");
}

}  // namespace
}  // namespace holdout
