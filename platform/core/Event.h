#pragma once

// Level-wired events. Level data fills an event's listener list (target object, class, method and an
// optional constant argument); raising the event calls every listener synchronously, in list order,
// then the listeners that code added at run time. A listener whose target has been destroyed is skipped.

#include <cassert>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Handle.h"
#include "platform/core/ValueType.h"

namespace holdout {

// A method that level data may call by name: a listener or an animation event. It takes no argument
// (arg None) or one argument of the given type.
struct MethodInfo {
    std::string name;
    ValueType arg = ValueType::None;
    void (*call)(Component& target, const void* argument) = nullptr;
};

using ListenerConstant = std::variant<std::monostate, int, float, bool, std::string>;

// A pointer to the constant's value, or nullptr when the listener has none.
const void* ConstantValue(const ListenerConstant& constant);

struct WiredListener {
    Handle<Component> target;
    const MethodInfo* method = nullptr;
    // Empty: the listener receives the event's own argument (if it takes one).
    ListenerConstant constant;
};

class EventBase {
public:
    const std::vector<WiredListener>& Listeners() const { return _wired; }
    std::vector<WiredListener>& MutableListeners() { return _wired; }
    void AddWiredListener(WiredListener listener) { _wired.push_back(std::move(listener)); }

protected:
    void RaiseWired(const void* argument) const;

private:
    std::vector<WiredListener> _wired;
};

template <typename... Args>
class Event : public EventBase {
    static_assert(sizeof...(Args) <= 1, "an event carries at most one argument");

public:
    static constexpr ValueType ArgType = [] {
        if constexpr (sizeof...(Args) == 0)
            return ValueType::None;
        else
            return ArgumentTypeOf<Args...>();
    }();

    Event() = default;
    // A copy keeps the wired listeners; run-time listeners belong to the code that added them.
    Event(const Event& other) : EventBase(other) {}
    Event& operator=(const Event& other) {
        EventBase::operator=(other);
        RemoveRuntimeListeners();
        return *this;
    }

    // A listener added while the event is being raised is called from the next raise on.
    void AddListener(std::function<void(Args...)> listener) {
        (_raising ? _added : _runtime).push_back(std::move(listener));
    }
    void RemoveRuntimeListeners() {
        assert(!_raising && "run-time listeners removed while the event is being raised");
        _runtime.clear();
        _added.clear();
    }
    std::size_t RuntimeListenerCount() const { return _runtime.size() + _added.size(); }

    void Raise(Args... args) const {
        // While raising, listeners added by any listener (wired or not) wait for the next raise.
        const bool outer = !_raising;
        _raising = true;
        if constexpr (sizeof...(Args) == 0) {
            RaiseWired(nullptr);
        } else {
            const auto& argument = std::get<0>(std::forward_as_tuple(args...));
            RaiseWired(&argument);
        }
        for (const auto& listener : _runtime) listener(args...);
        if (!outer) return;
        _raising = false;
        for (auto& added : _added) _runtime.push_back(std::move(added));
        _added.clear();
    }

private:
    mutable std::vector<std::function<void(Args...)>> _runtime;
    mutable std::vector<std::function<void(Args...)>> _added;
    mutable bool _raising = false;
};

using PlainEvent = Event<>;
using FinishEvent = Event<int>;
using LevelLoadedEvent = Event<int>;
using IntEvent = Event<int>;
using FloatEvent = Event<float>;
using Vec2Event = Event<glm::vec2>;
using Vec3Event = Event<glm::vec3>;

}  // namespace holdout
