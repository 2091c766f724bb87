#pragma once

// A slider row of the debug panel, bound to one float debug value by name. On its first frame the
// slider and the label take the value; moving the slider (its change listener is UpdateValue) shows
// the new value with two decimals and writes it back. Level data must name a float value
// (DebugVariableName); that is checked when the row is read.
//
// Level data: "SODebugVariables" (asset DebugVariablesSO), "Value" (RichText), "Slide" (Slider),
// "DebugVariableName" ("DEBUG_LR" or "DEBUG_UD"). Listener: UpdateValue(float), for the slider's
// OnValueChanged.

#include <string>

#include "game/debug/DebugVariablesSO.h"
#include "platform/core/Component.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Handle.h"

namespace holdout {

class Content;
class Registry;
class RichText;
class Slider;
struct DataProblem;

class DebugSlider : public Component {
public:
    static void Register(Registry& registry);

    void OnCreate() override;
    void OnFirstFrame() override;

    void UpdateValue(float value);

    AssetRef<DebugVariablesSO> SODebugVariables;
    Handle<RichText> Value;
    Handle<Slider> Slide;
    std::string DebugVariableName;

private:
    static DataProblem CheckName(const Component& component, const Content& content);

    const DebugVariablesSO::Variable* _variable = nullptr;
};

}  // namespace holdout
