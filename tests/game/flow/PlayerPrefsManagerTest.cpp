/*
 * Checks how PlayerPrefsManager turns its static calls into reads and writes of the installed
 * PersistentStore. The manager's functions are static and reach whatever store was installed last,
 * so a test installs its store first and uninstalls it before the store dies. The Prefs table lets
 * the same checks run over several keys, while RecordingStore shows the exact calls that reach the
 * store. The level differs from the other values: it is clamped when read, and the stored number
 * is left as it was.
 */
#include "game/flow/PlayerPrefsManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PersistentStore.h"

namespace holdout {
namespace {

// A store that writes down every call made to it.
class RecordingStore final : public PersistentStore {
public:
    // Calls are written down in the order they arrive and then passed on to `values`, so reads
    // still give real answers.
    std::optional<int> Get(std::string_view key) override {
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
    // Reading this directly shows the raw stored number and adds nothing to `calls`.
    MemoryStore values;
};

// The store member is built before the constructor body installs it, and the destructor body
// uninstalls it before the member is destroyed, so the static pointer does not outlive the store.
class PlayerPrefsManagerTest : public ::testing::Test {
protected:
    PlayerPrefsManagerTest() { PersistentStore::Install(&store); }
    ~PlayerPrefsManagerTest() override { PersistentStore::Install(nullptr); }

    RecordingStore store;
};

// Plain function pointers are enough because the lambdas in the table capture nothing; they bind
// the powerup name so that its functions fit the same shape.
struct Pref {
    const char* key;
    void (*set)(int);
    int (*get)();
    // What a read gives when the key has no value.
    int fallback;
    // Read into the levels that can be played and still advanced.
    bool levelRange = false;
};

const Pref Prefs[] = {
    {"Level", PlayerPrefsManager::SaveLevel, PlayerPrefsManager::GetLevel, 1, true},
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
        for (int value : {0, -1, -250, 7, INT_MIN, INT_MAX}) {
            pref.set(value);
            // MaxLevel is INT_MAX - 1, so a level of -250 reads as 1 and INT_MAX reads as INT_MAX
            // - 1, while the other keys give back the very number saved.
            const int read = pref.levelRange ? std::clamp(value, 1, PlayerPrefsManager::MaxLevel) : value;
            EXPECT_EQ(pref.get(), read) << pref.key << " " << value;
            // The clamp belongs to the read: the store must hold the value exactly as it was
            // passed in.
            EXPECT_EQ(store.values.Get(pref.key), value) << pref.key;
        }
    }
}

// Uses no fixture, because each case needs a fresh store and its own count of warnings.
TEST(PlayerPrefsManagerLevel, OutsideItsRangeReadsAsTheNearestLevelLoggedOnceAndKept) {
    struct Case {
        int saved;
        int read;
    };
    for (const Case c : {Case{0, 1}, Case{-3, 1}, Case{INT_MIN, 1}, Case{INT_MAX, INT_MAX - 1}}) {
        SCOPED_TRACE(c.saved);
        MemoryStore saves;
        PersistentStore::Install(&saves);
        std::vector<std::string> warnings;
        // The callback refers to the local `warnings`, so it has to be removed before the end of
        // this loop pass.
        const int listener = Log::AddListener([&](LogLevel level, std::string_view text) {
            if (level == LogLevel::Warning) warnings.emplace_back(text);
        });
        // Written straight to the store, as a bad value would be found there from an earlier run.
        saves.Set("Level", c.saved);
        EXPECT_EQ(PlayerPrefsManager::GetLevel(), c.read);
        EXPECT_EQ(PlayerPrefsManager::GetLevel(), c.read);
        EXPECT_EQ(warnings.size(), 1u) << "once, not on every read";
        if (!warnings.empty()) {
            EXPECT_NE(warnings[0].find("\"Level\" is " + std::to_string(c.saved)), std::string::npos)
                << warnings[0];
        }
        EXPECT_EQ(saves.Get("Level"), c.saved) << "kept until the game saves a level";

        // The next level from the highest one is still a level: no overflow.
        PlayerPrefsManager::SaveLevel(PlayerPrefsManager::GetLevel() + 1);
        // A read of 1 becomes 2, which is in range. From INT_MAX - 1 the sum is INT_MAX, which
        // fits an int and is read back as INT_MAX - 1, with another warning.
        EXPECT_EQ(PlayerPrefsManager::GetLevel(), std::min(c.read + 1, PlayerPrefsManager::MaxLevel));
        saves.Set("Level", c.saved);
        PlayerPrefsManager::GetLevel();
        // The first read and the read after the last write give two warnings. The INT_MAX case has
        // a third, from reading the saved INT_MAX above; the same number is then written again and
        // still reported, so it is the write that counts and not a change of value.
        EXPECT_EQ(warnings.size(), 2u + (c.read == PlayerPrefsManager::MaxLevel ? 1u : 0u))
            << "a write of the key lets a bad value be reported again";
        Log::RemoveListener(listener);
        PersistentStore::Install(nullptr);
    }
}

TEST_F(PlayerPrefsManagerTest, EraseAllForgetsProgressButKeepsSwitchesAndUpgrades) {
    // 4 differs from every default in the table, so an erased key can be told from a kept one.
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
        // Compared whole, so an extra read before a write, or a second write, fails the case.
        // EraseAll is the one operation with two calls, the level first.
        std::vector<std::string> calls;
    };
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
        // Each case starts with an empty record, while the stored values carry over from one case
        // to the next.
        store.calls.clear();
        c.run();
        EXPECT_EQ(store.calls, c.calls) << c.name;
    }
}

}  // namespace
}  // namespace holdout
