#pragma once

// A store that keeps its values in memory only: the default store, the fallback when the save directory
// cannot be used, and the tests' store.

#include <functional>
#include <map>
#include <string>

#include "platform/store/PersistentStore.h"

namespace holdout {

class MemoryStore final : public PersistentStore {
public:
    std::optional<int> Get(std::string_view key) override;
    void Set(std::string_view key, int value) override;
    void Erase(std::string_view key) override;

private:
    std::map<std::string, int, std::less<>> _values;
};

}  // namespace holdout
