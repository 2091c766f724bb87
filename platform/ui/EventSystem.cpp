/*
 * Routes pointer button 0 to interface elements. The press picks its target by raycast, while
 * later moves and the release go to that stored target, whatever lies under the pointer by then.
 * The pointer entries do nothing unless this system is the world's current one.
 */
#include "platform/ui/EventSystem.h"

#include <cassert>

#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"

namespace holdout {

namespace {
UiSystem& SystemOf(const World& world) {
    UiSystem* system = world.GetSystem<UiSystem>();
    assert(system && "the UI system is announced when the UI classes are registered");
    return *system;
}
}  // namespace

void EventSystem::Register(Registry& registry) {
    registry.Add<EventSystem>("EventSystem");
}

void EventSystem::OnEnable() {
    SystemOf(GetWorld()).AddEventSystem(*this);
}

void EventSystem::OnDisable() {
    // A press in progress is dropped without an OnPointerUp to its element, so nothing is held
    // when the system runs again.
    _pressed.Reset();
    _holdsPointer = false;
    SystemOf(GetWorld()).RemoveEventSystem(*this);
}

EventSystem* EventSystem::Current(const World& world) {
    return SystemOf(world).CurrentEventSystem();
}

bool EventSystem::IsCurrent() const {
    return IsRunning() && Current(GetWorld()) == this;
}

void EventSystem::PointerDown(glm::vec2 point) {
    if (!IsCurrent()) return;
    Selectable* target = Raycast(point);
    _pressed = target;
    _holdsPointer = target != nullptr;
    if (target) target->OnPointerDown(point);
}

void EventSystem::PointerMove(glm::vec2 point) {
    if (!IsCurrent()) return;
    Selectable* pressed = _pressed.Get();
    if (pressed && pressed->IsRunning() && pressed->IsInteractable()) pressed->OnPointerDrag(point);
}

void EventSystem::PointerUp(glm::vec2 point) {
    if (!IsCurrent()) return;
    Selectable* pressed = _pressed.Get();
    _pressed.Reset();
    _holdsPointer = false;
    // The press is already cleared here, so the handler finds nothing held. An element now covered
    // by another gets false.
    if (pressed) pressed->OnPointerUp(Raycast(point) == pressed);
}

void EventSystem::ReadPointer(const Input& input) {
    const glm::vec2 point = input.MousePosition();
    if (input.GetMouseButtonDown(0))
        PointerDown(point);
    else if (input.GetMouseButton(0))
        PointerMove(point);
    // Deliberately not an else: a press and release within one frame must run PointerDown and then
    // PointerUp, or a quick tap would be lost.
    if (input.GetMouseButtonUp(0)) PointerUp(point);
}

Selectable* EventSystem::Pressed() const {
    return _pressed.Get();
}

Selectable* EventSystem::Raycast(glm::vec2 point) const {
    return SystemOf(GetWorld()).Raycast(point);
}

}  // namespace holdout
