/*
 * Checks the saved preferences from two sides: what the getters return, and which calls reach the
 * store beneath them. The fixture puts a fresh recording store in place for each test and takes it
 * out afterwards, so no value passes from one test to the next. A table of key, setter, getter and
 * default drives the general checks, and a second table lists the exact store calls of each
 * operation.
 */
#include "game/flow/PlayerPrefsManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "platform/store/MemoryStore.h"
#include "platform/store/PersistentStore.h"

namespace holdout {
namespace {

// A store that writes down every call made to it.
class RecordingStore final : public PersistentStore {
public:
    std::optional<int> Get(std::string_view key) override {
        // The call is noted first and then passed on to a real in-memory store, so reads still
        // return what was written.
        calls.push_back("Get " + std::string(key));
        return values.Get(key);
    }
    void Set(std::string_view key, int value) override {
        calls.push_back("Set " + std::string(key) + " " + std::to_string(value));
        values.Set(key, value);
    }
    void Erase(std::string_view key) override {
        calls.push_back("Erase " + std::string(key));
        values.Erase(key);
    }

    std::vector<std::string> calls;
    // Open to the tests, which can look up a value here without adding an entry to the recorded
    // calls.
    MemoryStore values;
};

class PlayerPrefsManagerTest : public ::testing::Test {
protected:
    // The member store is already built when this body runs, and the destructor body uninstalls it
    // before it is destroyed, so the installed pointer stays valid throughout.
    PlayerPrefsManagerTest() { PersistentStore::Install(&store); }
    ~PlayerPrefsManagerTest() override { PersistentStore::Install(nullptr); }

    RecordingStore store;
};

struct Pref {
    const char* key;
    void (*set)(int);
    int (*get)();
    // What the getter returns while the key is absent.
    int fallback;
};

// Upgrade levels take the key as an argument, so lambdas without captures fix it and still fit the
// plain function pointers.
const Pref Prefs[] = {
    {"Level", PlayerPrefsManager::SaveLevel, PlayerPrefsManager::GetLevel, 1},
    {"Collectibles", PlayerPrefsManager::SetCollectibles, PlayerPrefsManager::GetCollectibles, 0},
    {"Sound", PlayerPrefsManager::SetSound, PlayerPrefsManager::GetSound, 1},
    {"Vibe", PlayerPrefsManager::SetVibe, PlayerPrefsManager::GetVibe, 1},
    {"MagnetUpgrade", [](int level) { PlayerPrefsManager::SetPowerupLevel("MagnetUpgrade", level); },
     [] { return PlayerPrefsManager::GetPowerupLevel("MagnetUpgrade"); }, 1},
};

TEST_F(PlayerPrefsManagerTest, AFreshStoreGivesTheDefaults) {
    for (const Pref& pref : Prefs) EXPECT_EQ(pref.get(), pref.fallback) << pref.key;
}

TEST_F(PlayerPrefsManagerTest, ValuesComeBackAsSavedUnderTheirKey) {
    for (const Pref& pref : Prefs) {
        // A stored 0 must not be taken for a missing value: Level would then read 1. The negatives
        // and the two int limits show that nothing is clamped.
        for (int value : {0, -1, -250, 7, INT_MIN, INT_MAX}) {
            pref.set(value);
            EXPECT_EQ(pref.get(), value) << pref.key;
            // Looks in the store as well, since a setter and getter that shared a wrong key would
            // still agree with each other.
            EXPECT_EQ(store.values.Get(pref.key), value) << pref.key;
        }
    }
}

TEST_F(PlayerPrefsManagerTest, EraseAllForgetsProgressButKeepsSwitchesAndUpgrades) {
    // 4 differs from all the defaults, so a kept value cannot be mistaken for an erased one.
    for (const Pref& pref : Prefs) pref.set(4);
    PlayerPrefsManager::EraseAll();
    EXPECT_EQ(PlayerPrefsManager::GetLevel(), 1);
    EXPECT_EQ(PlayerPrefsManager::GetCollectibles(), 0);
    EXPECT_EQ(PlayerPrefsManager::GetSound(), 4);
    EXPECT_EQ(PlayerPrefsManager::GetVibe(), 4);
    EXPECT_EQ(PlayerPrefsManager::GetPowerupLevel("MagnetUpgrade"), 4);
}

TEST_F(PlayerPrefsManagerTest, EveryOperationIsOneCallOnTheStore) {
    struct Case {
        const char* name;
        std::function<void()> run;
        std::vector<std::string> calls;
    };
    // The upgrade name reaches the store unchanged, capitals and spaces included. EraseAll is the
    // one entry with two calls, and their order is checked too.
    const Case cases[] = {
        {"SaveLevel", [] { PlayerPrefsManager::SaveLevel(5); }, {"Set Level 5"}},
        {"GetLevel", [] { PlayerPrefsManager::GetLevel(); }, {"Get Level"}},
        {"SetCollectibles", [] { PlayerPrefsManager::SetCollectibles(-3); }, {"Set Collectibles -3"}},
        {"GetCollectibles", [] { PlayerPrefsManager::GetCollectibles(); }, {"Get Collectibles"}},
        {"SetSound", [] { PlayerPrefsManager::SetSound(0); }, {"Set Sound 0"}},
        {"GetSound", [] { PlayerPrefsManager::GetSound(); }, {"Get Sound"}},
        {"SetVibe", [] { PlayerPrefsManager::SetVibe(0); }, {"Set Vibe 0"}},
        {"GetVibe", [] { PlayerPrefsManager::GetVibe(); }, {"Get Vibe"}},
        {"SetPowerupLevel", [] { PlayerPrefsManager::SetPowerupLevel("Shield Lv", 2); }, {"Set Shield Lv 2"}},
        {"GetPowerupLevel", [] { PlayerPrefsManager::GetPowerupLevel("shield lv"); }, {"Get shield lv"}},
        {"EraseLevels", [] { PlayerPrefsManager::EraseLevels(); }, {"Erase Level"}},
        {"EraseCollectibles", [] { PlayerPrefsManager::EraseCollectibles(); }, {"Erase Collectibles"}},
        {"EraseAll", [] { PlayerPrefsManager::EraseAll(); }, {"Erase Level", "Erase Collectibles"}},
    };
    // In this order each read follows the write of its key, which a cache would answer by itself.
    for (const Case& c : cases) {
        store.calls.clear();
        c.run();
        EXPECT_EQ(store.calls, c.calls) << c.name;
    }
}

}  // namespace
}  // namespace holdout
