/*
 * Maps the pointer's horizontal place to a value. Press and drag share one path, from ValueAt into
 * SetValue, which clamps the value, drops it if unchanged, and otherwise stores it and raises the
 * event.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Registry.h"
#include "platform/ui/RectTransform.h"

namespace holdout {

void Slider::Register(Registry& registry) {
    registry.Add<Slider>("Slider")
        .Inherit<Selectable>()
        .Field<&Slider::MinValue>("MinValue")
        .Field<&Slider::MaxValue>("MaxValue")
        .Field<&Slider::_value>("Value")
        .Field<&Slider::OnValueChanged>("OnValueChanged")
        .Listener<&Slider::SetValue>("SetValue")
        .Check([](const Component& component, const Content&) -> DataProblem {
            const auto& slider = static_cast<const Slider&>(component);
            // Tested first because a reversed range would fail every value in the next test and
            // put the blame on Value.
            if (slider.MinValue > slider.MaxValue) return {"MinValue", "MinValue may not exceed MaxValue"};
            if (slider._value < slider.MinValue || slider._value > slider.MaxValue)
                return {"Value", "Value must lie from MinValue to MaxValue"};
            return {};
        });
}

void Slider::SetValue(float value) {
    // Both limits are public and can change after the data check, and std::clamp requires them in
    // order.
    assert(MinValue <= MaxValue && "a slider's MinValue above its MaxValue");
    const float clamped = std::clamp(value, MinValue, MaxValue);
    if (clamped == _value) return;
    // Stored before the event, so a listener that sets the same value again returns early instead
    // of recursing.
    _value = clamped;
    OnValueChanged.Raise(_value);
}

float Slider::ValueAt(glm::vec2 screenPoint) const {
    const RectTransform* rect = GetRectTransform();
    if (!rect) return _value;
    const Rect area = rect->ScreenRect();
    const float share =
        area.width > 0.0f ? std::clamp((screenPoint.x - area.x) / area.width, 0.0f, 1.0f) : 0.0f;
    return MinValue + (MaxValue - MinValue) * share;
}

void Slider::OnPointerDown(glm::vec2 point) {
    SetValue(ValueAt(point));
}

void Slider::OnPointerDrag(glm::vec2 point) {
    SetValue(ValueAt(point));
}

}  // namespace holdout
