#pragma once

// A store that keeps its values in memory only: the default store, the fallback when the save directory
// cannot be used, and the tests' store.

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "platform/store/PersistentStore.h"

namespace holdout {

class MemoryStore final : public PersistentStore {
public:
    using Values = std::map<std::string, int, std::less<>>;

    MemoryStore() = default;
    // Starts out holding `values`, as read from elsewhere; they are not writes, so nobody hears them.
    explicit MemoryStore(Values values) : _values(std::move(values)) {}

    std::optional<int> Get(std::string_view key) override;
    void Set(std::string_view key, int value) override;
    void Erase(std::string_view key) override;

private:
    Values _values;
};

}  // namespace holdout
