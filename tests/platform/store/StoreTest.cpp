/*
 * Holds the memory store and the SQLite store to one contract: exact keys, the full range of int,
 * harmless erasing and listeners told of each write. The same tests run once for each kind through
 * the base interface. A separate test covers the slot that holds the current store, which lasts
 * beyond a single test and so has to be put back.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/store/MemoryStore.h"
#include "platform/store/PersistentStore.h"
#include "platform/store/SqliteStore.h"
#include "tests/support/ScratchDir.h"

namespace holdout {
namespace {

using test::ScratchDir;

struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<PersistentStore>(const ScratchDir&)> open;
};

void PrintTo(const StoreKind& kind, std::ostream* out) {
    *out << kind.name;
}

const StoreKind Kinds[] = {
    {"Memory", [](const ScratchDir&) { return std::make_unique<MemoryStore>(); }},
    {"Sqlite",
     [](const ScratchDir& dir) {
         std::unique_ptr<PersistentStore> store = SqliteStore::OpenSaveStore(dir.Path());
         EXPECT_NE(dynamic_cast<SqliteStore*>(store.get()), nullptr) << "fell back to memory";
         return store;
     }},
};

// What every store does, whatever keeps its values.
class StoreContract : public ::testing::TestWithParam<StoreKind> {
protected:
    // Members are built in the order they are declared, so the directory exists before the store
    // opens in it. They go in reverse, which closes the store before its directory.
    StoreContract() : _store(GetParam().open(_dir)) {}

    PersistentStore& Store() { return *_store; }

private:
    ScratchDir _dir;
    std::unique_ptr<PersistentStore> _store;
};

TEST_P(StoreContract, KeepsEachValueUnderItsExactKey) {
    PersistentStore& store = Store();
    EXPECT_EQ(store.Get("Level"), std::nullopt);

    store.Set("Level", 3);
    store.Set("level", 4);
    // The empty string is a key like any other.
    store.Set("", 5);
    EXPECT_EQ(store.Get("Level"), 3);
    EXPECT_EQ(store.Get("level"), 4);
    EXPECT_EQ(store.Get("LEVEL"), std::nullopt);
    EXPECT_EQ(store.Get(""), 5);

    for (int value : {0, -7, INT_MIN, INT_MAX}) {
        store.Set("Level", value);
        EXPECT_EQ(store.Get("Level"), value);
    }

    store.Erase("Level");
    // Erasing a key that was never set does nothing.
    store.Erase("NeverSet");
    EXPECT_EQ(store.Get("Level"), std::nullopt);
    EXPECT_EQ(store.Get("level"), 4);
    store.Set("Level", 9);
    EXPECT_EQ(store.Get("Level"), 9);
}

TEST_P(StoreContract, ListenersHearEveryWriteInOrderUntilRemoved) {
    PersistentStore& store = Store();
    std::vector<std::pair<std::string, std::optional<int>>> heard;
    const int id = store.AddWriteListener(
        [&](std::string_view key, std::optional<int> value) { heard.emplace_back(key, value); });

    store.Set("Level", 2);
    // Reading is not a write, so it must add nothing to the list.
    store.Get("Level");
    store.Set("Level", -1);
    // An erase is heard as the key without a value.
    store.Erase("Level");
    store.RemoveWriteListener(id);
    store.Set("Level", 5);

    const std::vector<std::pair<std::string, std::optional<int>>> expected = {
        {"Level", 2}, {"Level", -1}, {"Level", std::nullopt}};
    EXPECT_EQ(heard, expected);
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreContract, ::testing::ValuesIn(Kinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PersistentStoreSlot, InstalledStoreIsCurrentUntilTheDefaultComesBack) {
    PersistentStore& fallback = PersistentStore::Current();
    fallback.Set("Slot", 1);

    MemoryStore mine;
    PersistentStore::Install(&mine);
    EXPECT_EQ(&PersistentStore::Current(), &mine);
    PersistentStore::Current().Set("Slot", 2);

    // Null brings the default store back. This must happen before the local store goes out of
    // scope, or the slot would point at a destroyed object.
    PersistentStore::Install(nullptr);
    EXPECT_EQ(&PersistentStore::Current(), &fallback);
    EXPECT_EQ(fallback.Get("Slot"), 1);
    EXPECT_EQ(mine.Get("Slot"), 2);
    // The default store outlives this test, so its key is cleared for the tests that follow.
    fallback.Erase("Slot");
}

}  // namespace
}  // namespace holdout
