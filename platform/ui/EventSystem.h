#pragma once

// The UI event system: the scene object that routes the pointer to the interface. While more than one
// is running, only the first routes: the one that started running first.
//
// Each frame, right after input is read, the routing event system takes pointer button 0 from the
// Input system: a press goes to the topmost element under the pointer that takes it, a move while held
// to the element pressed, a release back to it. The topmost element is found by walking the running
// canvases from the top one down (SortOrder, see Canvas) and, in each, the objects in the reverse of
// their drawing order: later siblings over earlier ones, children over their parent. Inactive objects,
// disabled components, selectables that are not interactable, and everything under a canvas group that
// is not interactable or does not block raycasts are passed over, so the pointer reaches what lies
// beneath them. A button clicks when the press and the release both land on it; a slider takes the
// value at the pointer on the press and follows the held pointer.
//
// Level data: {"class": "EventSystem"}; no fields.

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace holdout {

class Input;
class Registry;
class Selectable;
class World;

class EventSystem : public Component {
public:
    static void Register(Registry& registry);

    void OnEnable() override;
    void OnDisable() override;

    // The event system that routes in a world, or nullptr when none runs.
    static EventSystem* Current(const World& world);
    bool IsCurrent() const;

    // The pointer went down, moved while held, or went up at a screen point. Called each frame from
    // Input; tests call them directly. An event system that is not the current one ignores them.
    void PointerDown(glm::vec2 point);
    void PointerMove(glm::vec2 point);
    void PointerUp(glm::vec2 point);
    // Routes one frame of pointer button 0.
    void ReadPointer(const Input& input);

    // The element the held pointer went down on, or nullptr.
    Selectable* Pressed() const;
    // True from a press that landed on an element until its release, even if that element has gone
    // meanwhile: such a press is the interface's alone, and the game's touch input does not see it.
    bool HoldsPointer() const { return _holdsPointer; }
    // The topmost element at a screen point that would take a press, or nullptr.
    Selectable* Raycast(glm::vec2 point) const;

private:
    Handle<Selectable> _pressed;
    bool _holdsPointer = false;
};

}  // namespace holdout
