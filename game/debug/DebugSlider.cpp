/*
 * Ties a slider and a label to one float of the shared DebugVariablesSO asset. OnCreate looks the
 * variable up by name once; OnFirstFrame and UpdateValue then reach the value through the
 * accessors stored in that entry, so OnCreate has to run before either.
 */
#include "game/debug/DebugSlider.h"

#include <fmt/format.h>
#include <array>
#include <cassert>
#include <cmath>
#include <string_view>

#include "platform/core/Registry.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Slider.h"

namespace holdout {

void DebugSlider::Register(Registry& registry) {
    registry.Add<DebugSlider>("DebugSlider")
        .Field<&DebugSlider::SODebugVariables>("SODebugVariables")
        .Field<&DebugSlider::Value>("Value")
        .Field<&DebugSlider::Slide>("Slide")
        .Field<&DebugSlider::DebugVariableName>("DebugVariableName")
        .Listener<&DebugSlider::UpdateValue>("UpdateValue")
        .Check(&DebugSlider::CheckName);
}

DataProblem DebugSlider::CheckName(const Component& component, const Content&) {
    const auto& slider = static_cast<const DebugSlider&>(component);
    return {"DebugVariableName", DebugVariablesSO::NameProblem(slider.DebugVariableName, ValueType::Float)};
}

void DebugSlider::OnCreate() {
    _variable = DebugVariablesSO::Find(DebugVariableName, ValueType::Float);
    assert(_variable && "a DebugSlider names a float debug value (level data is checked for it)");
}

void DebugSlider::OnFirstFrame() {
    if (!SODebugVariables) return;
    const float value = (SODebugVariables.Get()->*_variable->readFloat)();
    if (Slide) Slide->SetValue(value);
    // Called directly so that the label is filled even when the row has no slider.
    UpdateValue(value);
}

void DebugSlider::UpdateValue(float value) {
    if (Value) {
        std::array<char, 32> text;
        // Halves round away from zero, as "0.00" does: 0.125 shows 0.13.
        const double shown = std::round(static_cast<double>(value) * 100.0) / 100.0;
        // Writes no more than the 32 characters of the buffer and cuts longer text; no terminator
        // is added, so the length comes from the returned end.
        const auto end = fmt::format_to_n(text.data(), text.size(), "{:.2f}", shown).out;
        Value->SetText(std::string_view(text.data(), static_cast<std::size_t>(end - text.data())));
    }
    // Stores the value unrounded: 0.126 shows as 0.13 but is written as 0.126.
    if (SODebugVariables) (SODebugVariables.Get()->*_variable->writeFloat)(value);
}

}  // namespace holdout
