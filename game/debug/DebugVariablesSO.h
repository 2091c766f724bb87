#pragma once

// The testing switches and tuning values that gameplay reads: three feature switches and two floats,
// each with a default authored in the data asset and a current value that the debug panel edits.
// DebugManager copies the defaults into the current values on its first frame (Init); the current
// values then last until the game restarts. Nothing here is saved.
//
// The five current values are also reachable by name, for the panel's rows: Find("DEBUG_LR",
// ValueType::Float) gives the value's reader and writer, to be looked up once.
//
// Level data (assets/NAME.json, class "DebugVariablesSO"): "DEBUG_TestFeatureADefault",
// "DEBUG_TestFeatureBDefault", "DEBUG_TestFeatureCDefault" (bool), "DEBUG_LRDefault", "DEBUG_UDDefault"
// (float); false or 0 when left out. DEBUG_LR is the view's speed factor: at 0 the view does not move.

#include <string>
#include <string_view>

#include "platform/core/DataAsset.h"
#include "platform/core/ValueType.h"

namespace holdout {

class Registry;

class DebugVariablesSO : public DataAsset {
public:
    // A current value by name: its type (Bool or Float) and the accessors of that type.
    struct Variable {
        std::string_view name;
        ValueType type;
        bool (DebugVariablesSO::*readBool)() const = nullptr;
        void (DebugVariablesSO::*writeBool)(bool) = nullptr;
        float (DebugVariablesSO::*readFloat)() const = nullptr;
        void (DebugVariablesSO::*writeFloat)(float) = nullptr;
    };

    static void Register(Registry& registry);

    // The value called `name` if it has the given type, else nullptr.
    static const Variable* Find(std::string_view name, ValueType type);
    // For level-data checks: what is wrong with `name` as the name of a value of `type`, or "" if
    // nothing is.
    static std::string NameProblem(std::string_view name, ValueType type);

    // Copies every default into its current value: A, B, C, LR, UD.
    void Init();

    bool DEBUG_TestFeatureA() const { return _DEBUG_TestFeatureA; }
    void SetDEBUG_TestFeatureA(bool value) { _DEBUG_TestFeatureA = value; }
    bool DEBUG_TestFeatureB() const { return _DEBUG_TestFeatureB; }
    void SetDEBUG_TestFeatureB(bool value) { _DEBUG_TestFeatureB = value; }
    bool DEBUG_TestFeatureC() const { return _DEBUG_TestFeatureC; }
    void SetDEBUG_TestFeatureC(bool value) { _DEBUG_TestFeatureC = value; }
    float DEBUG_LR() const { return _DEBUG_LR; }
    void SetDEBUG_LR(float value) { _DEBUG_LR = value; }
    float DEBUG_UD() const { return _DEBUG_UD; }
    void SetDEBUG_UD(float value) { _DEBUG_UD = value; }

private:
    bool _DEBUG_TestFeatureA = false;
    bool DEBUG_TestFeatureADefault = false;
    bool _DEBUG_TestFeatureB = false;
    bool DEBUG_TestFeatureBDefault = false;
    bool _DEBUG_TestFeatureC = false;
    bool DEBUG_TestFeatureCDefault = false;
    float _DEBUG_LR = 0.0f;
    float DEBUG_LRDefault = 0.0f;
    float _DEBUG_UD = 0.0f;
    float DEBUG_UDDefault = 0.0f;
};

}  // namespace holdout
