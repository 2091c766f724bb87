#pragma once

// The small integer key-value store that keeps the player's settings and progress between runs. Game code
// reaches the store in use through PersistentStore::Current(); the runner installs the save store at
// start-up and tests install their own. Keys are case-sensitive and kept exactly as given. One thread
// (the game's) uses a store.

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace holdout {

class PersistentStore {
public:
    // Hears every write once it is kept: the key and its new value, or no value for an erase.
    using WriteListener = std::function<void(std::string_view key, std::optional<int> value)>;

    PersistentStore() = default;
    PersistentStore(const PersistentStore&) = delete;
    PersistentStore& operator=(const PersistentStore&) = delete;
    virtual ~PersistentStore() = default;

    virtual std::optional<int> Get(std::string_view key) = 0;
    virtual void Set(std::string_view key, int value) = 0;
    // Erasing a key that is not there does nothing (listeners still hear it).
    virtual void Erase(std::string_view key) = 0;

    // Returns an id for RemoveWriteListener. A listener must not add or remove listeners of this store.
    int AddWriteListener(WriteListener listener);
    void RemoveWriteListener(int id);

    // The store in use: a process-wide MemoryStore until another one is installed.
    static PersistentStore& Current();
    // Makes `store` the store in use; the caller keeps it alive while it is installed. nullptr brings
    // back the process-wide MemoryStore.
    static void Install(PersistentStore* store);

    // Logs the warning 'Saved "<key>" <problem>' about a value kept under `key` that cannot be used as it
    // is, once per key until that key is written or erased again. The value itself is left in the store.
    void ReportBadValue(std::string_view key, std::string_view problem);

protected:
    // Implementations call this once a write is kept; it also goes to the trace ("store").
    void NotifyWrite(std::string_view key, std::optional<int> value);

private:
    // Keys whose bad value has been reported since they were last written.
    std::set<std::string, std::less<>> _reported;
    std::vector<std::pair<int, WriteListener>> _writeListeners;
    int _nextListenerId = 1;
};

}  // namespace holdout
