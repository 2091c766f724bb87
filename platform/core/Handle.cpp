/*
 * Gives out slots and takes them back through a free list linked through the slots themselves, so
 * the slot freed last is reused first.
 */
#include "platform/core/Handle.h"

namespace holdout {

HandleId HandleTable::Allocate(void* target) {
    assert(target && "a handle slot needs a target");
    std::uint32_t index;
    // Zero marks an empty list, so slot 0 must never be put on it.
    if (_freeHead != 0) {
        index = _freeHead;
        _freeHead = _slots[index].nextFree;
    } else {
        index = static_cast<std::uint32_t>(_slots.size());
        _slots.push_back(HandleSlot{});
    }
    _slots[index].target = target;
    ++_live;
    return HandleId{index, _slots[index].generation};
}

void HandleTable::Free(HandleId id) {
    if (id.IsNull()) return;
    assert(id.index < _slots.size() && _slots[id.index].generation == id.generation &&
           "freed a handle slot twice");
    HandleSlot& slot = _slots[id.index];
    slot.target = nullptr;
    // Makes old ids stale: after slot 5 is freed at generation 3, its next id carries 4.
    ++slot.generation;
    slot.nextFree = _freeHead;
    _freeHead = id.index;
    --_live;
}

}  // namespace holdout
