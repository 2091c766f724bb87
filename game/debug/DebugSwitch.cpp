/*
 * Turns one named bool of a shared debug asset into a button row. OnCreate resolves the name to a
 * table entry once; OnFirstFrame and SwitchValue then work through that entry's member-function
 * pointers, so a tap compares no strings. Both finish in ShowIcons, which keeps the two icons
 * opposite.
 */
#include "game/debug/DebugSwitch.h"

#include <cassert>

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"

namespace holdout {

void DebugSwitch::Register(Registry& registry) {
    registry.Add<DebugSwitch>("DebugSwitch")
        .Field<&DebugSwitch::SODebugVariables>("SODebugVariables")
        .Field<&DebugSwitch::DebugVariableName>("DebugVariableName")
        .Field<&DebugSwitch::OnIcon>("OnIcon")
        .Field<&DebugSwitch::OffIcon>("OffIcon")
        .Listener<&DebugSwitch::SwitchValue>("SwitchValue")
        .Check(&DebugSwitch::CheckName);
}

DataProblem DebugSwitch::CheckName(const Component& component, const Content&) {
    const auto& row = static_cast<const DebugSwitch&>(component);
    return {"DebugVariableName", DebugVariablesSO::NameProblem(row.DebugVariableName, ValueType::Bool)};
}

void DebugSwitch::OnCreate() {
    _variable = DebugVariablesSO::Find(DebugVariableName, ValueType::Bool);
    assert(_variable && "a DebugSwitch names a bool debug value (level data is checked for it)");
}

void DebugSwitch::OnFirstFrame() {
    if (!SODebugVariables) return;
    // The entry holds only pointers to member functions, so the call needs the asset object as
    // well; _variable must have been set by OnCreate before this runs.
    ShowIcons((SODebugVariables.Get()->*_variable->readBool)());
}

void DebugSwitch::SwitchValue() {
    if (!SODebugVariables) return;
    DebugVariablesSO& variables = *SODebugVariables.Get();
    const bool on = !(variables.*_variable->readBool)();
    (variables.*_variable->writeBool)(on);
    ShowIcons(on);
}

void DebugSwitch::ShowIcons(bool on) {
    if (OnIcon) OnIcon->SetActive(on);
    if (OffIcon) OffIcon->SetActive(!on);
}

}  // namespace holdout
