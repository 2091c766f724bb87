/*
 * Keeps integers by string key in memory and reports changes through NotifyWrite, after the map
 * has been updated.
 */
#include "platform/store/MemoryStore.h"

namespace holdout {

std::optional<int> MemoryStore::Get(std::string_view key) {
    auto found = _values.find(key);
    if (found == _values.end()) return std::nullopt;
    return found->second;
}

void MemoryStore::Set(std::string_view key, int value) {
    auto found = _values.find(key);
    if (found == _values.end()) {
        _values.emplace(std::string(key), value);
    } else {
        found->second = value;
    }
    NotifyWrite(key, value);
}

void MemoryStore::Erase(std::string_view key) {
    auto found = _values.find(key);
    if (found != _values.end()) _values.erase(found);
    // Sent even if the key was not there; nullopt marks a removal.
    NotifyWrite(key, std::nullopt);
}

}  // namespace holdout
