/*
 * Ties a component to its handle id from construction to destruction, and passes time, sequences
 * and scheduled calls on to the world of its object. Calls that need the world check IsLive first,
 * because GetWorld asserts on a detached component.
 */
#include "platform/core/Component.h"

#include <cassert>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace holdout {

Component::Component() : _id(HandleTable::Allocate(this)) {}

// The copy gets its own id and takes over class, hooks and the enabled flag. Its object, list
// positions and lifecycle flags start fresh, so it goes through creation by itself.
Component::Component(const Component& other)
    : _id(HandleTable::Allocate(this)),
      _class(other._class),
      _hooks(other._hooks),
      _enabled(other._enabled) {}

Component::~Component() {
    // A hook list still holding this component would be left with a dangling entry.
    assert(_listIndex[0] == NotListed && _listIndex[1] == NotListed && _listIndex[2] == NotListed &&
           "a component was freed while on a hook list");
    HandleTable::Free(_id);
}

Transform& Component::GetTransform() const {
    return _object->GetTransform();
}

World& Component::GetWorld() const {
    World* world = _object ? _object->GetWorld() : nullptr;
    assert(world && "a component of a detached object has no world");
    return *world;
}

bool Component::IsLive() const {
    return _object && _object->IsLive();
}

const Time& Component::GetTime() const {
    return GetWorld().GetTime();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Before creation only the flag is stored.
    if (_created && IsLive()) GetWorld().UpdateRunning(*this);
}

void Component::StartSequence(Sequence sequence) {
    // IsLive comes first because it also rules out a null object. The enabled flag is not checked,
    // so a disabled component on an active object can start sequences.
    if (!IsLive() || !_object->IsActiveInHierarchy() || _destroyed) {
        Log::Warning("a sequence of \"{}\" was not started: its object is not active in a scene",
                     _object ? _object->GetName() : std::string("a component without an object"));
        return;
    }
    GetWorld().Tasks().Start(*this, std::move(sequence));
}

void Component::StopSequences() {
    if (IsLive()) GetWorld().Tasks().StopSequences(*this);
}

void Component::CallLater(double delay, std::function<void()> call) {
    // Same conditions as for a sequence, but the call is dropped without a warning.
    if (!IsLive() || !_object->IsActiveInHierarchy() || _destroyed) return;
    GetWorld().Tasks().Schedule(*this, delay, 0.0, false, std::move(call));
}

void Component::CallRepeating(double delay, double interval, std::function<void()> call) {
    if (!IsLive() || !_object->IsActiveInHierarchy() || _destroyed) return;
    GetWorld().Tasks().Schedule(*this, delay, interval, true, std::move(call));
}

void Component::CancelCalls() {
    if (IsLive()) GetWorld().Tasks().CancelCalls(*this);
}

}  // namespace holdout
