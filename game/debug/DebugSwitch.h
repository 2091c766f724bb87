#pragma once

// A switch row of the debug panel, bound to one bool debug value by name: each tap (SwitchValue, the
// row's button listener) flips the value, and the row shows OnIcon while the value is on and OffIcon
// while it is off. Level data must name a bool value (DebugVariableName); that is checked when the
// row is read.
//
// Level data: "SODebugVariables" (asset DebugVariablesSO), "DebugVariableName" ("DEBUG_TestFeatureA",
// "DEBUG_TestFeatureB" or "DEBUG_TestFeatureC"), "OnIcon", "OffIcon" (objects). Listener: SwitchValue,
// for the row's button.

#include <string>

#include "game/debug/DebugVariablesSO.h"
#include "platform/core/Component.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Handle.h"

namespace holdout {

class Content;
class Registry;
class SceneObject;
struct DataProblem;

class DebugSwitch : public Component {
public:
    static void Register(Registry& registry);

    void OnCreate() override;
    void OnFirstFrame() override;

    void SwitchValue();

    AssetRef<DebugVariablesSO> SODebugVariables;
    std::string DebugVariableName;
    Handle<SceneObject> OnIcon;
    Handle<SceneObject> OffIcon;

private:
    static DataProblem CheckName(const Component& component, const Content& content);
    void ShowIcons(bool on);

    const DebugVariablesSO::Variable* _variable = nullptr;
};

}  // namespace holdout
