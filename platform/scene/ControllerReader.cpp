/*
 * Turns one JSON document into an AnimatorController, failing at the first bad entry. Read goes
 * through parameters, then clips, then layers, and the helpers gather the results in the reader's
 * vectors, which move into the controller at the end. That order matters: a condition is stored as
 * an index into _parameters and a state's clip as an index into _clips, so both lists must be
 * complete before a layer is read. Bad input goes to Fail with the offending node, and the code
 * after such a call relies on it not returning.
 */
#include "platform/scene/ControllerReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "platform/core/Registry.h"

namespace holdout::level_reader {

namespace {

// Gathers the candidates that DidYouMean picks suggestions from. The views point into the entries'
// own strings, so the result must not outlive the vector or a change to it.
template <typename Entry>
std::vector<std::string_view> NamesOf(const std::vector<Entry>& entries) {
    std::vector<std::string_view> names;
    for (const Entry& entry : entries) names.push_back(entry.name);
    return names;
}

// The index of the entry called `name`, or -1.
template <typename Entry>
int IndexOfName(const std::vector<Entry>& entries, std::string_view name) {
    // The position found is what states, transitions and conditions store, so parameters, clips
    // and states must not be reordered once they are read.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

std::unique_ptr<AnimatorController> ControllerReader::Read(std::string name) {
    if (!_document.is_object()) Fail(_document, "expected an animation controller object");
    CheckKeys(_document, {"parameters", "clips", "layers"});
    if (auto it = _document.find("parameters"); it != _document.end()) {
        for (const Json& node : ReadList(*it)) ReadParameter(node);
    }
    if (auto it = _document.find("clips"); it != _document.end()) {
        const Json& clips = ReadList(*it);
        // The place, such as /clips/2 for the third clip, is extended by ReadClip and stored with
        // events and bindings, which keep no other link to the JSON.
        for (std::size_t i = 0; i < clips.size(); ++i) ReadClip(clips[i], "/clips/" + std::to_string(i));
    }
    if (auto it = _document.find("layers"); it != _document.end()) {
        for (const Json& node : ReadList(*it)) ReadLayer(node);
    }
    return std::make_unique<AnimatorController>(std::move(name), _file, std::move(_parameters),
                                                std::move(_clips), std::move(_bindings), std::move(_layers));
}

void ControllerReader::RequireObject(const Json& node, const char* what) const {
    if (!node.is_object()) Fail(node, std::string("expected ") + what + " object, got " + JsonTypeName(node));
}

// Callers add an entry to its list only after its name is read, so `earlier` never holds the entry
// itself. Of two entries with one name, the later one fails, at its name node. The comparison is
// exact: "Run" and "run" are different names.
template <typename Entry>
std::string ControllerReader::ReadName(const Json& node, const std::vector<Entry>& earlier,
                                       const char* what) const {
    const Json& nameNode = Member(node, "name");
    std::string name = ReadString(nameNode);
    if (name.empty()) Fail(nameNode, std::string("expected the ") + what + "'s name, got an empty string");
    if (IndexOfName(earlier, name) >= 0)
        Fail(nameNode, std::string("a second ") + what + " named " + Quoted(name));
    return name;
}

float ControllerReader::ReadAtLeastZero(const Json& value) const {
    const float number = ReadFloat(value);
    if (number < 0.0f) Fail(value, "expected a number of 0 or more, got " + value.dump());
    return number;
}

// Both ends are allowed: with a length of 2, the times 0 and 2 pass and 2.1 fails. ReadClip
// therefore has to read the length before any event or curve.
float ControllerReader::ReadClipTime(const Json& value, float length) const {
    const float time = ReadFloat(value);
    if (time < 0.0f || time > length)
        Fail(value, "expected a time from 0 to the clip's length (" + fmt::format("{}", length) + ")");
    return time;
}

void ControllerReader::ReadParameter(const Json& node) {
    RequireObject(node, "a parameter");
    CheckKeys(node, {"name", "type", "default"});
    AnimatorParameter parameter;
    parameter.name = ReadName(node, _parameters, "parameter");
    const Json& typeNode = Member(node, "type");
    const std::string type = ReadString(typeNode);
    // The order must match the ParameterType enumerators, since the position found is cast
    // straight to the enum: "float" is at position 2 and becomes the enumerator with the value 2.
    // A new type needs its name at the matching position and a case in the switch below.
    static const std::vector<std::string_view> types{"bool", "trigger", "float", "int"};
    const auto found = std::find(types.begin(), types.end(), type);
    if (found == types.end()) {
        Fail(typeNode, "unknown parameter type " + Quoted(type) + " (expected bool, trigger, float or int)" +
                           DidYouMean(type, types));
    }
    parameter.type = static_cast<ParameterType>(found - types.begin());
    if (auto it = node.find("default"); it != node.end()) {
        switch (parameter.type) {
            case ParameterType::Bool:
                parameter.defaultValue.b = ReadBool(*it);
                break;
            case ParameterType::Trigger:
                // Fail does not return, so control cannot run on into the Float case.
                Fail(*it, "a trigger has no default: it starts unset");
            case ParameterType::Float:
                parameter.defaultValue.f = ReadFloat(*it);
                break;
            case ParameterType::Int:
                parameter.defaultValue.i = ReadInt(*it);
                break;
        }
    }
    _parameters.push_back(std::move(parameter));
}

void ControllerReader::ReadClip(const Json& node, const std::string& place) {
    RequireObject(node, "a clip");
    CheckKeys(node, {"name", "length", "loop", "events", "curves"});
    AnimationClip clip;
    clip.name = ReadName(node, _clips, "clip");
    const Json& lengthNode = Member(node, "length");
    clip.length = ReadFloat(lengthNode);
    if (clip.length < AnimationClip::MinLength) {
        Fail(lengthNode, fmt::format("expected a clip length of at least {} s, got {}",
                                     AnimationClip::MinLength, lengthNode.dump()));
    }
    if (auto it = node.find("loop"); it != node.end()) clip.loop = ReadBool(*it);
    if (auto it = node.find("events"); it != node.end()) {
        const Json& events = ReadList(*it);
        for (std::size_t i = 0; i < events.size(); ++i)
            clip.events.push_back(ReadEvent(events[i], clip.length, place + "/events/" + std::to_string(i)));
        // Events may be written in any order. The sort is stable, so events at the same time keep
        // their written order: 0.5, 0.2, 0.5 becomes 0.2, the first 0.5, the second 0.5. Each
        // place was set before the sort and still gives the position in the file.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    }
    if (auto it = node.find("curves"); it != node.end()) {
        const Json& curves = ReadList(*it);
        for (std::size_t i = 0; i < curves.size(); ++i)
            clip.curves.push_back(ReadCurve(curves[i], clip, place + "/curves/" + std::to_string(i)));
    }
    _clips.push_back(std::move(clip));
}

ClipEvent ControllerReader::ReadEvent(const Json& node, float length, std::string place) const {
    RequireObject(node, "an event");
    CheckKeys(node, {"time", "method", "argument"});
    ClipEvent event;
    event.place = std::move(place);
    event.time = ReadClipTime(Member(node, "time"), length);
    const Json& methodNode = Member(node, "method");
    event.method = ReadString(methodNode);
    if (event.method.empty()) Fail(methodNode, "expected a method name, got an empty string");
    if (auto it = node.find("argument"); it != node.end()) {
        ClipEventArgument& argument = event.argument;
        // The integer test comes first because is_number holds for integers too. An integer also
        // fills the float value: 3 gives intValue 3 and floatValue 3.0, while 3.0 in the file
        // counts as a float and leaves intValue alone.
        if (it->is_number_integer()) {
            argument.type = ValueType::Int;
            argument.intValue = ReadInt(*it);
            argument.floatValue = static_cast<float>(argument.intValue);
        } else if (it->is_number()) {
            argument.type = ValueType::Float;
            argument.floatValue = ReadFloat(*it);
        } else if (it->is_string()) {
            argument.type = ValueType::String;
            argument.stringValue = it->get<std::string>();
        } else {
            Fail(*it, std::string("expected an int, float or string argument, got ") + JsonTypeName(*it));
        }
    }
    return event;
}

ClipCurve ControllerReader::ReadCurve(const Json& node, const AnimationClip& clip, std::string place) {
    RequireObject(node, "a curve");
    CheckKeys(node, {"path", "property", "keys"});
    CurveBinding binding;
    binding.path = node.contains("path") ? ReadString(node["path"]) : "";
    const Json& propertyNode = Member(node, "property");
    const std::string property = ReadString(propertyNode);
    // Here too the position is cast to the enum, so the order must follow CurveProperty.
    static const std::vector<std::string_view> properties{"position", "rotation", "scale"};
    const auto found = std::find(properties.begin(), properties.end(), property);
    if (found == properties.end()) {
        Fail(propertyNode, "unknown curve property " + Quoted(property) +
                               " (expected position, rotation or scale)" + DidYouMean(property, properties));
    }
    binding.property = static_cast<CurveProperty>(found - properties.begin());
    ClipCurve curve;
    curve.binding = Bind(std::move(binding), std::move(place));
    // Bind gives the same path and property the same index, so comparing indices is enough to find
    // a second curve for one property within the clip.
    for (const ClipCurve& other : clip.curves) {
        if (other.binding == curve.binding)
            Fail(propertyNode, "the clip already has a curve for the " + property + " of this object");
    }
    const Json& keys = ReadList(Member(node, "keys"));
    if (keys.empty()) Fail(keys, "expected at least one key");
    for (const Json& keyNode : keys) {
        RequireObject(keyNode, "a key");
        CheckKeys(keyNode, {"time", "value"});
        CurveKey key;
        const Json& timeNode = Member(keyNode, "time");
        key.time = ReadClipTime(timeNode, clip.length);
        // Times must rise strictly: 0, 0.5, 0.5 fails at the third key. The first key has nothing
        // before it and may lie anywhere in the clip.
        if (!curve.keys.empty() && key.time <= curve.keys.back().time)
            Fail(timeNode, "expected keys in increasing time");
        key.value = ReadVec3(Member(keyNode, "value"));
        curve.keys.push_back(key);
    }
    return curve;
}

// Searches the bindings of all clips read so far. If the first clip animates the position of
// "Door" and gets index 0, a later clip doing the same gets 0 again, and the place kept is the
// first clip's. Entries are only ever appended, so indices already handed out stay right.
int ControllerReader::Bind(CurveBinding binding, std::string place) {
    for (std::size_t i = 0; i < _bindings.size(); ++i) {
        if (_bindings[i].path == binding.path && _bindings[i].property == binding.property)
            return static_cast<int>(i);
    }
    binding.place = std::move(place);
    _bindings.push_back(std::move(binding));
    return static_cast<int>(_bindings.size()) - 1;
}

void ControllerReader::ReadLayer(const Json& node) {
    RequireObject(node, "a layer");
    CheckKeys(node, {"name", "weight", "default", "states", "anyState"});
    AnimatorLayer layer;
    layer.name = ReadName(node, _layers, "layer");
    if (auto it = node.find("weight"); it != node.end()) {
        layer.weight = ReadFloat(*it);
        if (layer.weight < 0.0f || layer.weight > 1.0f)
            Fail(*it, "expected a weight from 0 to 1, got " + it->dump());
    }
    const Json& states = ReadList(Member(node, "states"));
    if (states.empty()) Fail(states, "expected at least one state");
    // Every name first: transitions may lead to states written further down.
    for (const Json& stateNode : states) {
        RequireObject(stateNode, "a state");
        AnimatorState state;
        state.name = ReadName(stateNode, layer.states, "state");
        layer.states.push_back(std::move(state));
    }
    // states[i] belongs to layer.states[i] because the loop above added one state per node, in
    // order. ReadState holds a reference to one of the layer's own states, so it may fill that
    // state, but nothing may be added to layer.states meanwhile: that could move the states.
    for (std::size_t i = 0; i < states.size(); ++i) ReadState(states[i], layer, layer.states[i]);
    if (auto it = node.find("default"); it != node.end()) layer.defaultState = FindState(*it, layer);
    if (auto it = node.find("anyState"); it != node.end()) {
        for (const Json& transition : ReadList(*it))
            layer.fromAnyState.push_back(ReadTransition(transition, layer, true));
    }
    _layers.push_back(std::move(layer));
}

void ControllerReader::ReadState(const Json& node, const AnimatorLayer& layer, AnimatorState& state) {
    CheckKeys(node, {"name", "clip", "speed", "transitions"});
    // A missing clip and an explicit null mean the same: state.clip keeps its initial value.
    if (auto it = node.find("clip"); it != node.end() && !it->is_null()) {
        const std::string clip = ReadString(*it);
        state.clip = IndexOfName(_clips, clip);
        if (state.clip < 0) Fail(*it, "no clip named " + Quoted(clip) + DidYouMean(clip, NamesOf(_clips)));
    }
    if (auto it = node.find("speed"); it != node.end()) {
        state.speed = ReadAtLeastZero(*it);
        if (state.speed > AnimatorState::MaxSpeed)
            Fail(*it,
                 fmt::format("expected a speed of at most {}, got {}", AnimatorState::MaxSpeed, it->dump()));
    }
    if (auto it = node.find("transitions"); it != node.end()) {
        for (const Json& transition : ReadList(*it))
            state.transitions.push_back(ReadTransition(transition, layer, false));
    }
}

// Searches a single layer, so a transition cannot lead into another layer, and different layers
// may use the same state name.
int ControllerReader::FindState(const Json& value, const AnimatorLayer& layer) const {
    const std::string name = ReadString(value);
    const int state = IndexOfName(layer.states, name);
    if (state >= 0) return state;
    Fail(value, "no state named " + Quoted(name) + " in the layer " + Quoted(layer.name) +
                    DidYouMean(name, NamesOf(layer.states)));
}

AnimatorTransition ControllerReader::ReadTransition(const Json& node, const AnimatorLayer& layer,
                                                    bool fromAnyState) const {
    RequireObject(node, "a transition");
    // Only a transition from any state may carry "toSelf". Elsewhere CheckKeys refuses it, so the
    // lookup of that key further down can only succeed for any-state transitions.
    if (fromAnyState)
        CheckKeys(node, {"to", "conditions", "exitTime", "duration", "toSelf"});
    else
        CheckKeys(node, {"to", "conditions", "exitTime", "duration"});
    AnimatorTransition transition;
    transition.target = FindState(Member(node, "to"), layer);
    if (auto it = node.find("conditions"); it != node.end()) {
        for (const Json& condition : ReadList(*it)) transition.conditions.push_back(ReadCondition(condition));
    }
    // The flag tells an exit time of 0 from none at all: "exitTime": 0 without conditions is
    // accepted below, while leaving out both is refused. An empty "conditions" list counts as
    // none.
    if (auto it = node.find("exitTime"); it != node.end()) {
        transition.hasExitTime = true;
        transition.exitTime = ReadAtLeastZero(*it);
    }
    if (auto it = node.find("duration"); it != node.end()) transition.duration = ReadAtLeastZero(*it);
    if (auto it = node.find("toSelf"); it != node.end()) transition.toSelf = ReadBool(*it);
    if (transition.conditions.empty() && !transition.hasExitTime)
        Fail(node, "a transition needs conditions or an exit time, or it would be taken every frame");
    return transition;
}

// The type of the named parameter decides which keys are required: a bool takes a mode, a float or
// int takes a mode and a value, and a trigger takes neither.
AnimatorCondition ControllerReader::ReadCondition(const Json& node) const {
    RequireObject(node, "a condition");
    CheckKeys(node, {"parameter", "mode", "value"});
    const Json& parameterNode = Member(node, "parameter");
    const std::string name = ReadString(parameterNode);
    AnimatorCondition condition;
    condition.parameter = IndexOfName(_parameters, name);
    if (condition.parameter < 0)
        Fail(parameterNode, "no parameter named " + Quoted(name) + DidYouMean(name, NamesOf(_parameters)));
    const ParameterType type = _parameters[static_cast<std::size_t>(condition.parameter)].type;
    const std::string kind =
        std::string("a condition on the ") + ParameterTypeName(type) + " " + Quoted(name);
    // The modes each kind of parameter takes, and the tests they stand for.
    std::vector<std::pair<std::string_view, ConditionTest>> modes;
    // The trigger case leaves the list empty, and that is what selects the trigger branch below.
    // "greater" and "less" stand for different tests for float and int, so a mode is looked up
    // only among those of its own type.
    switch (type) {
        case ParameterType::Bool:
            modes = {{"true", ConditionTest::BoolTrue}, {"false", ConditionTest::BoolFalse}};
            break;
        case ParameterType::Trigger:
            break;
        case ParameterType::Float:
            modes = {{"greater", ConditionTest::FloatGreater}, {"less", ConditionTest::FloatLess}};
            break;
        case ParameterType::Int:
            modes = {{"equals", ConditionTest::IntEquals},
                     {"notEquals", ConditionTest::IntNotEquals},
                     {"greater", ConditionTest::IntGreater},
                     {"less", ConditionTest::IntLess}};
            break;
    }
    const auto modeNode = node.find("mode");
    if (modes.empty()) {
        if (modeNode != node.end())
            Fail(*modeNode, kind + " takes no mode: it holds while the trigger is set");
        condition.test = ConditionTest::TriggerSet;
    } else {
        std::vector<std::string_view> names;
        for (const auto& mode : modes) names.push_back(mode.first);
        std::string listed;
        // Joins the names with commas and a last "or": the int modes become "equals", "notEquals",
        // "greater" or "less", the bool modes "true" or "false".
        for (std::size_t i = 0; i < names.size(); ++i)
            listed += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + Quoted(names[i]);
        if (modeNode == node.end()) Fail(node, kind + " needs a \"mode\": " + listed);
        const std::string mode = ReadString(*modeNode);
        const auto match =
            std::find_if(modes.begin(), modes.end(), [&](const auto& m) { return m.first == mode; });
        if (match == modes.end())
            Fail(*modeNode,
                 kind + " takes the mode " + listed + ", not " + Quoted(mode) + DidYouMean(mode, names));
        condition.test = match->second;
    }
    const auto valueNode = node.find("value");
    const bool takesValue = type == ParameterType::Float || type == ParameterType::Int;
    // After these two checks valueNode points at a value whenever the type is float or int, which
    // the dereferences below depend on.
    if (!takesValue && valueNode != node.end()) Fail(*valueNode, kind + " takes no value");
    if (takesValue && valueNode == node.end()) Fail(node, kind + " needs a \"value\" to compare with");
    if (type == ParameterType::Float) condition.floatThreshold = ReadFloat(*valueNode);
    if (type == ParameterType::Int) condition.intThreshold = ReadInt(*valueNode);
    return condition;
}

}  // namespace holdout::level_reader
