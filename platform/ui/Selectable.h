#pragma once

// Base of the UI elements that take the pointer: buttons and sliders. The event system routes a press
// to the topmost running, interactable selectable whose rectangle holds the pointer (see EventSystem).
//
// Level data (of every selectable): "Interactable": true (the default). A selectable that is not
// interactable stays visible and lets the pointer through to whatever lies beneath.

#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace holdout {

class Registry;
class RectTransform;

class Selectable : public Component {
public:
    static void Register(Registry& registry);

    // Reports a selectable that has no RectTransform to be found by.
    void OnFirstFrame() override;

    // Its own switch and every canvas group over it allow it.
    bool IsInteractable() const;
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // Its own switch only.
    bool GetInteractable() const { return _interactable; }
    // The RectTransform on the same object, or nullptr.
    RectTransform* GetRectTransform() const;

protected:
    friend class EventSystem;

    Selectable() = default;
    Selectable(const Selectable&) = default;

    // The pointer went down on this element, moved while held after that, or went up after going down
    // here (`over`: it went up over this element).
    virtual void OnPointerDown(glm::vec2 point) { (void)point; }
    virtual void OnPointerDrag(glm::vec2 point) { (void)point; }
    virtual void OnPointerUp(bool over) { (void)over; }

private:
    bool _interactable = true;
};

}  // namespace holdout
