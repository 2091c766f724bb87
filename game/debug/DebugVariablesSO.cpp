/*
 * Maps the names of the debug values to typed accessors through one constant table, which both the
 * lookup and the level-data error message read. Find hands out pointers into that table, which
 * lives as long as the program, so a caller may look a name up once and keep the result. An entry
 * holds member-function pointers and no value, so it works with whichever asset object it is
 * applied to.
 */
#include "game/debug/DebugVariablesSO.h"

#include <array>
#include <vector>

#include "platform/core/Registry.h"

namespace holdout {

namespace {

using SO = DebugVariablesSO;

constexpr DebugVariablesSO::Variable BoolVariable(std::string_view name, bool (SO::*read)() const,
                                                  void (SO::*write)(bool)) {
    // The float accessors stay null, so the type must be known before calling through an entry;
    // Find's type argument settles that.
    return {name, ValueType::Bool, read, write, nullptr, nullptr};
}

constexpr DebugVariablesSO::Variable FloatVariable(std::string_view name, float (SO::*read)() const,
                                                   void (SO::*write)(float)) {
    return {name, ValueType::Float, nullptr, nullptr, read, write};
}

// A new value needs a row here to be found by name, and the size must grow with it, or the extra
// row fails to compile.
constexpr std::array<DebugVariablesSO::Variable, 5> VariableTable{
    BoolVariable("DEBUG_TestFeatureA", &SO::DEBUG_TestFeatureA, &SO::SetDEBUG_TestFeatureA),
    BoolVariable("DEBUG_TestFeatureB", &SO::DEBUG_TestFeatureB, &SO::SetDEBUG_TestFeatureB),
    BoolVariable("DEBUG_TestFeatureC", &SO::DEBUG_TestFeatureC, &SO::SetDEBUG_TestFeatureC),
    FloatVariable("DEBUG_LR", &SO::DEBUG_LR, &SO::SetDEBUG_LR),
    FloatVariable("DEBUG_UD", &SO::DEBUG_UD, &SO::SetDEBUG_UD),
};

}  // namespace

void DebugVariablesSO::Register(Registry& registry) {
    registry.Add<DebugVariablesSO>("DebugVariablesSO")
        .Field<&DebugVariablesSO::DEBUG_TestFeatureADefault>("DEBUG_TestFeatureADefault")
        .Field<&DebugVariablesSO::DEBUG_TestFeatureBDefault>("DEBUG_TestFeatureBDefault")
        .Field<&DebugVariablesSO::DEBUG_TestFeatureCDefault>("DEBUG_TestFeatureCDefault")
        .Field<&DebugVariablesSO::DEBUG_LRDefault>("DEBUG_LRDefault")
        .Field<&DebugVariablesSO::DEBUG_UDDefault>("DEBUG_UDDefault");
}

const DebugVariablesSO::Variable* DebugVariablesSO::Find(std::string_view name, ValueType type) {
    for (const Variable& variable : VariableTable) {
        // A known name of the wrong type ends the search: Find("DEBUG_LR", ValueType::Bool) gives
        // nullptr.
        if (variable.name == name) return variable.type == type ? &variable : nullptr;
    }
    return nullptr;
}

std::string DebugVariablesSO::NameProblem(std::string_view name, ValueType type) {
    if (Find(name, type)) return "";
    std::vector<std::string_view> names;
    for (const Variable& variable : VariableTable) {
        if (variable.type == type) names.push_back(variable.name);
    }
    std::string expected;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The last name is joined with "or", the ones between with commas, so the two floats read
        // "DEBUG_LR" or "DEBUG_UD".
        if (i > 0) expected += i + 1 == names.size() ? " or " : ", ";
        expected += "\"" + std::string(names[i]) + "\"";
    }
    return "expected the name of a " + std::string(ValueTypeName(type)) + " debug value (" + expected +
           "), got \"" + std::string(name) + "\"" + DidYouMean(name, names);
}

void DebugVariablesSO::Init() {
    _DEBUG_TestFeatureA = DEBUG_TestFeatureADefault;
    _DEBUG_TestFeatureB = DEBUG_TestFeatureBDefault;
    _DEBUG_TestFeatureC = DEBUG_TestFeatureCDefault;
    _DEBUG_LR = DEBUG_LRDefault;
    _DEBUG_UD = DEBUG_UDDefault;
}

}  // namespace holdout
