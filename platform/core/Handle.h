#pragma once

// Weak handles to scene objects and components.
//
// Every live object and component owns one slot in a process-wide table. A handle is the slot's index
// and the generation it had when the handle was taken; freeing a slot bumps its generation, so every
// handle to a destroyed thing reads as empty from then on. Index 0 is never used, so a default handle is
// empty. Free slots are chained through the table itself, so freeing one never allocates (tearing down a
// level frees hundreds of thousands at once). The table lives on the main thread only.

#include <cassert>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace holdout {

class Component;
class SceneObject;

struct HandleId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool IsNull() const { return index == 0; }
    friend bool operator==(HandleId, HandleId) = default;
};

struct HandleSlot {
    void* target = nullptr;
    std::uint32_t generation = 1;
    // While the slot is free: the next free slot, 0 for none.
    std::uint32_t nextFree = 0;
};

class HandleTable {
public:
    static HandleId Allocate(void* target);
    static void Free(HandleId id);
    static void* Resolve(HandleId id) {
        if (id.index >= _slots.size()) return nullptr;
        const HandleSlot& slot = _slots[id.index];
        return slot.generation == id.generation ? slot.target : nullptr;
    }
    static std::size_t LiveCount() { return _live; }
    // Asks for the slot's cache line ahead of a Resolve or Free that will need it.
    static void Prefetch(HandleId id) {
        if (id.index < _slots.size()) __builtin_prefetch(&_slots[id.index], 1);
    }

private:
    static inline std::vector<HandleSlot> _slots{HandleSlot{}};
    // The most recently freed slot, 0 for none.
    static inline std::uint32_t _freeHead = 0;
    static inline std::size_t _live = 0;
};

// A weak reference to a SceneObject or to a component of class T (or a subclass of it).
template <typename T>
class Handle {
    using Base = std::conditional_t<std::is_same_v<SceneObject, T>, SceneObject, Component>;

public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : _id(target ? target->Id() : HandleId{}) {}
    Handle(T& target) : Handle(&target) {}
    template <typename U>
    requires std::is_base_of_v<T, U> &&(!std::is_same_v<T, U>)Handle(const Handle<U>& other)
        : _id(other.Id()) {}

    // Only for code that has checked the target's class itself (the level loader).
    static Handle FromId(HandleId id) {
        Handle h;
        h._id = id;
        return h;
    }

    T* Get() const {
        static_assert(std::is_base_of_v<Component, T> || std::is_same_v<SceneObject, T>,
                      "handles point at scene objects or components");
        return static_cast<T*>(static_cast<Base*>(HandleTable::Resolve(_id)));
    }
    T* operator->() const {
        T* target = Get();
        assert(target && "dereferenced an empty handle");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    HandleId Id() const { return _id; }
    void Reset() { _id = {}; }

    friend bool operator==(const Handle& a, const Handle& b) { return a._id == b._id; }

private:
    HandleId _id;
};

}  // namespace holdout
