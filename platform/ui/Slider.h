#pragma once

// A horizontal slider from MinValue (left edge of its rectangle) to MaxValue (right edge). A press on
// it sets the value at the pointer, and so does every move of the pointer while it stays held. Every
// change of the value raises OnValueChanged with the new value; setting the value it already has
// raises nothing.
//
// Level data: {"class": "Slider", "Interactable": true, "MinValue": 0, "MaxValue": 1, "Value": 0,
//              "OnValueChanged": [listeners taking a float]} (defaults shown); MinValue may not exceed
//              MaxValue, and Value lies between them.
// Listener method: SetValue(float).

#include <glm/vec2.hpp>

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace holdout {

class Registry;

class Slider : public Selectable {
public:
    static void Register(Registry& registry);

    float GetValue() const { return _value; }
    // Clamped to [MinValue, MaxValue]; raises OnValueChanged when the value changes.
    void SetValue(float value);
    // The value at a screen point, by the point's place across the slider's rectangle.
    float ValueAt(glm::vec2 screenPoint) const;

    float MinValue = 0.0f;
    float MaxValue = 1.0f;
    FloatEvent OnValueChanged;

private:
    void OnPointerDown(glm::vec2 point) override;
    void OnPointerDrag(glm::vec2 point) override;

    float _value = 0.0f;
};

}  // namespace holdout
