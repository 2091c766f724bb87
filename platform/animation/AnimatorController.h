#pragma once

// An animation controller as level data describes it (data/animation/NAME.json, format in
// docs/level-data.md): parameters with their defaults, clips with their events and transform curves,
// and layers of states joined by transitions. A controller is read once and shared, read-only, by every
// Animator that runs it; each Animator keeps its own parameter values and layer states.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Transform.h"
#include "platform/core/ValueType.h"

namespace holdout {

enum class ParameterType : std::uint8_t { Bool, Trigger, Float, Int };

const char* ParameterTypeName(ParameterType type);

// A parameter's value; the member that counts follows the parameter's type (bools and triggers use b).
struct ParameterValue {
    bool b = false;
    int i = 0;
    float f = 0.0f;
};

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    ParameterValue defaultValue;
};

// What a condition asks of its parameter; the kind of parameter is part of the test.
enum class ConditionTest : std::uint8_t {
    BoolTrue,
    BoolFalse,
    TriggerSet,
    FloatGreater,
    FloatLess,
    IntEquals,
    IntNotEquals,
    IntGreater,
    IntLess,
};

struct AnimatorCondition {
    int parameter = 0;
    ConditionTest test = ConditionTest::BoolTrue;
    float floatThreshold = 0.0f;
    int intThreshold = 0;
};

struct AnimatorTransition {
    int target = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    // A fraction of the source state's clip length.
    float exitTime = 0.0f;
    // Seconds of game time.
    float duration = 0.0f;
    // Only for transitions from any state: may it restart the state the layer is already in?
    bool toSelf = true;
};

struct AnimatorState {
    // A state plays its clip at most this many times faster than authored.
    static constexpr float MaxSpeed = 100.0f;

    std::string name;
    int clip = -1;  // -1: a state without a clip
    float speed = 1.0f;
    std::vector<AnimatorTransition> transitions;
    // Whether a transition from this state or from any state has an exit time; worked out when the
    // controller is made.
    bool exitTimes = false;
};

struct AnimatorLayer {
    std::string name;
    float weight = 1.0f;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    // Checked before the current state's own transitions, from every state.
    std::vector<AnimatorTransition> fromAnyState;
};

// The constant an event passes to its method. An integer in the data may go to an int or a float method.
struct ClipEventArgument {
    ValueType type = ValueType::None;  // None, Int, Float or String
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

struct ClipEvent {
    float time = 0.0f;
    std::string method;
    ClipEventArgument argument;
    // Where it is written in the controller's file (a JSON pointer), for messages.
    std::string place;
};

enum class CurveProperty : std::uint8_t { Position, Rotation, Scale };

// One animated property: the local position, rotation (Euler degrees) or scale of the animator's own
// object (path "") or of a descendant reached by a path of child names.
struct CurveBinding {
    std::string path;
    CurveProperty property = CurveProperty::Position;
    // Where it is first written in the controller's file, for messages.
    std::string place;
};

struct CurveKey {
    float time = 0.0f;
    glm::vec3 value{0.0f};
    // The value as a rotation (Transform::QuatFromEuler of the degrees), worked out once when the
    // controller is made.
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct ClipCurve {
    int binding = 0;
    // The binding's property, copied when the controller is made so that a frame need not look it up.
    CurveProperty property = CurveProperty::Position;
    // At least one, in increasing time.
    std::vector<CurveKey> keys;

    // Linear between keys; before the first and after the last key, that key's value. Inline, as both
    // run for every curve of every animator each frame.
    glm::vec3 Sample(float time) const {
        if (time <= keys.front().time) return keys.front().value;
        if (time >= keys.back().time) return keys.back().value;
        const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                            [](float t, const CurveKey& key) { return t < key.time; });
        const CurveKey& a = *(after - 1);
        const CurveKey& b = *after;
        const float share = (time - a.time) / (b.time - a.time);
        return a.value + share * (b.value - a.value);
    }
    // Transform::QuatFromEuler(Sample(time)), taken from the key itself where a key's value stands.
    glm::quat SampleRotation(float time) const {
        if (time <= keys.front().time) return keys.front().rotation;
        if (time >= keys.back().time) return keys.back().rotation;
        return Transform::QuatFromEuler(Sample(time));
    }
};

struct AnimationClip {
    // The shortest clip: a millisecond, well under one frame.
    static constexpr float MinLength = 0.001f;

    std::string name;
    float length = 1.0f;
    bool loop = false;
    // In time order (events at the same time in file order).
    std::vector<ClipEvent> events;
    // At most one per binding.
    std::vector<ClipCurve> curves;
    // Index of the clip's first event among all the controller's events.
    int firstEvent = 0;
};

class AnimatorController {
public:
    AnimatorController(std::string name, std::string file, std::vector<AnimatorParameter> parameters,
                       std::vector<AnimationClip> clips, std::vector<CurveBinding> bindings,
                       std::vector<AnimatorLayer> layers);
    AnimatorController(const AnimatorController&) = delete;
    AnimatorController& operator=(const AnimatorController&) = delete;

    // The name level data refers to it by, and its file as shown in messages.
    const std::string& Name() const { return _name; }
    const std::string& File() const { return _file; }

    const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
    // The parameter's index, or -1. A look-up in a small hash table: no allocation, and for names of up
    // to sixteen bytes no string comparison either.
    int ParameterId(std::string_view name) const { return Find(name).id; }
    // The same, but -1 as well for a parameter that is neither of type `a` nor of type `b`, for typed
    // access by name: inline, it reads the type from the name's own slot, and its common case (a name of
    // up to sixteen bytes in the first slot probed) takes one comparison; the rest goes to Find.
    int ParameterId(std::string_view name, ParameterType a, ParameterType b) const {
        const NameKey wanted = KeyOf(name);
        const NameKey& first = _byName[SlotOf(wanted)];
        const std::uint64_t differ = std::uint64_t{first.length ^ wanted.length} |
                                     (first.head ^ wanted.head) | (first.tail ^ wanted.tail);
        const NameKey& key =
            first.id >= 0 && differ == 0 && name.size() <= 2 * sizeof first.head ? first : Find(name);
        return key.type == a || key.type == b ? key.id : -1;
    }

    const std::vector<AnimationClip>& Clips() const { return _clips; }
    const std::vector<CurveBinding>& Bindings() const { return _bindings; }
    const std::vector<AnimatorLayer>& Layers() const { return _layers; }
    int EventCount() const { return _eventCount; }

private:
    std::string _name;
    std::string _file;
    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimationClip> _clips;
    std::vector<CurveBinding> _bindings;
    std::vector<AnimatorLayer> _layers;
    // The parameters by name: an open-addressing table keyed by a name's length and sixteen of its bytes
    // (its first eight and last eight, which for a name of up to sixteen bytes are all of it), so that a
    // probe compares integers and only a match of a longer name compares the bytes between. Each slot
    // also holds its parameter's type, so that a typed access by name reads nothing else to check it.
    struct NameKey {
        std::uint32_t length = 0;
        int id = -1;  // -1: an empty slot
        std::uint64_t head = 0;
        std::uint64_t tail = 0;
        ParameterType type = ParameterType::Bool;
    };
    // The name's slot, or an empty one (id -1).
    const NameKey& Find(std::string_view name) const;
    static NameKey KeyOf(std::string_view name) {
        NameKey key;
        key.length = static_cast<std::uint32_t>(name.size());
        const auto* bytes = reinterpret_cast<const unsigned char*>(name.data());
        if (name.size() >= 8) {
            std::memcpy(&key.head, bytes, sizeof key.head);
            std::memcpy(&key.tail, bytes + name.size() - sizeof key.tail, sizeof key.tail);
        } else if (name.size() >= 4) {
            std::uint32_t first = 0;
            std::uint32_t last = 0;
            std::memcpy(&first, bytes, sizeof first);
            std::memcpy(&last, bytes + name.size() - sizeof last, sizeof last);
            key.head = first | std::uint64_t{last} << 32;
        } else if (!name.empty()) {
            // The first, middle and last byte: all of a name of up to three.
            key.head = bytes[0] | std::uint64_t{bytes[name.size() / 2]} << 8 |
                       std::uint64_t{bytes[name.size() - 1]} << 16;
        }
        return key;
    }
    std::size_t SlotOf(const NameKey& key) const {
        // Fibonacci hashing: the top bits of the product.
        const std::uint64_t mixed = (key.head + (key.tail ^ key.length)) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(mixed >> (64 - _slotBits));
    }
    // Whether a name longer than sixteen bytes matches the parameter's between its first and last eight.
    bool SameMiddle(int id, std::string_view name) const {
        return std::memcmp(_parameters[static_cast<std::size_t>(id)].name.data() + 8, name.data() + 8,
                           name.size() - 16) == 0;
    }
    std::vector<NameKey> _byName;
    int _slotBits = 0;
    int _eventCount = 0;
};

}  // namespace holdout
