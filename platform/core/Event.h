#pragma once

// Level-wired events. Level data fills an event's listener list (target object, class, method and an
// optional constant argument); raising the event calls every listener synchronously, in list order,
// then the listeners that code added at run time. A listener whose target has been destroyed is skipped.

#include <cassert>
#include <functional>
#include <memory>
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
        if (!_runtime) _runtime = std::make_unique<Runtime>();
        (_raising ? _runtime->added : _runtime->listeners).push_back(std::move(listener));
    }
    void RemoveRuntimeListeners() {
        assert(!_raising && "run-time listeners removed while the event is being raised");
        if (!_runtime) return;
        _runtime->listeners.clear();
        _runtime->added.clear();
    }
    std::size_t RuntimeListenerCount() const {
        return _runtime ? _runtime->listeners.size() + _runtime->added.size() : 0;
    }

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
        if (_runtime) {
            for (const auto& listener : _runtime->listeners) listener(args...);
        }
        if (!outer) return;
        _raising = false;
        if (!_runtime) return;
        for (auto& added : _runtime->added) _runtime->listeners.push_back(std::move(added));
        _runtime->added.clear();
    }

private:
    // The listeners that code added, made with the first of them: most events have none, and a horde's
    // every copy carries its events.
    struct Runtime {
        std::vector<std::function<void(Args...)>> listeners;
        // Added while the event was being raised; they join the others when the raise ends.
        std::vector<std::function<void(Args...)>> added;
    };
    std::unique_ptr<Runtime> _runtime;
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
