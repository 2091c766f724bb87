/*
 * Keeps track of which store is in use and gives every store its shared bookkeeping: write
 * listeners, the trace of writes and once-per-key warnings about bad values.
 */
#include "platform/store/PersistentStore.h"

#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/store/MemoryStore.h"

namespace holdout {

namespace {
// Not owned; null means the default store is in use.
PersistentStore* installed = nullptr;

PersistentStore& DefaultStore() {
    // Built on first use, then kept until the process exits.
    static MemoryStore store;
    return store;
}
}  // namespace

int PersistentStore::AddWriteListener(WriteListener listener) {
    _writeListeners.emplace_back(_nextListenerId, std::move(listener));
    // Ids count up from 1 and are not reused after a removal.
    return _nextListenerId++;
}

void PersistentStore::RemoveWriteListener(int id) {
    // An unknown id removes nothing.
    std::erase_if(_writeListeners, [id](const auto& entry) { return entry.first == id; });
}

void PersistentStore::ReportBadValue(std::string_view key, std::string_view problem) {
    if (_reported.contains(key)) return;
    _reported.emplace(key);
    Log::Warning("Saved \"{}\" {}", key, problem);
}

void PersistentStore::NotifyWrite(std::string_view key, std::optional<int> value) {
    // A fresh write or erase re-arms the warning for this key.
    if (auto found = _reported.find(key); found != _reported.end()) _reported.erase(found);
    if (value)
        Trace::Write("store", {{"key", key}, {"value", *value}});
    else
        Trace::Write("store", {{"key", key}, {"value", nullptr}});
    for (const auto& [id, listener] : _writeListeners) listener(key, value);
}

PersistentStore& PersistentStore::Current() {
    return installed ? *installed : DefaultStore();
}

void PersistentStore::Install(PersistentStore* store) {
    installed = store;
}

}  // namespace holdout
