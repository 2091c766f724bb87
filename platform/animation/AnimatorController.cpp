/*
 * Takes over a controller's parsed data and works out what playback would otherwise have to look
 * up each time. The constructor builds the name table, marks states that exit times concern,
 * numbers the events and prepares the curves. Find later probes that table with the same KeyOf and
 * SlotOf that filled it, so the three must agree.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Transform.h"

namespace holdout {

const char* ParameterTypeName(ParameterType type) {
    switch (type) {
        case ParameterType::Bool:
            return "bool";
        case ParameterType::Trigger:
            return "trigger";
        case ParameterType::Float:
            return "float";
        case ParameterType::Int:
            return "int";
    }
    return "?";
}

AnimatorController::AnimatorController(std::string name, std::string file,
                                       std::vector<AnimatorParameter> parameters,
                                       std::vector<AnimationClip> clips, std::vector<CurveBinding> bindings,
                                       std::vector<AnimatorLayer> layers)
    : _name(std::move(name)),
      _file(std::move(file)),
      _parameters(std::move(parameters)),
      _clips(std::move(clips)),
      _bindings(std::move(bindings)),
      _layers(std::move(layers)) {
    // At most half full, so that probes stay short.
    while ((std::size_t{1} << _slotBits) < 2 * _parameters.size() + 2) ++_slotBits;
    // Even with no parameters there are two slots (three parameters give eight), so SlotOf never
    // shifts by 64 and an empty slot is always left to end a probe.
    _byName.resize(std::size_t{1} << _slotBits);
    for (std::size_t i = 0; i < _parameters.size(); ++i) {
        NameKey key = KeyOf(_parameters[i].name);
        key.id = static_cast<int>(i);
        key.type = _parameters[i].type;
        // Of two parameters with one name, the later lands further along the probe, so Find
        // returns the earlier.
        std::size_t slot = SlotOf(key);
        while (_byName[slot].id >= 0) slot = (slot + 1) & (_byName.size() - 1);
        _byName[slot] = key;
    }
    const auto hasExitTime = [](const AnimatorTransition& transition) { return transition.hasExitTime; };
    for (AnimatorLayer& layer : _layers) {
        const bool fromAny = std::any_of(layer.fromAnyState.begin(), layer.fromAnyState.end(), hasExitTime);
        for (AnimatorState& state : layer.states)
            state.exitTimes =
                fromAny || std::any_of(state.transitions.begin(), state.transitions.end(), hasExitTime);
    }
    for (AnimationClip& clip : _clips) {
        // Clips with 2, 0 and 3 events start at 0, 2 and 2, and the count ends at 5.
        clip.firstEvent = _eventCount;
        _eventCount += static_cast<int>(clip.events.size());
        for (ClipCurve& curve : clip.curves) {
            // AnimatorPose::AddClip adds the clip's share once per curve, so a second curve on a
            // binding would count it twice.
            assert(std::count_if(clip.curves.begin(), clip.curves.end(),
                                 [&](const ClipCurve& other) { return other.binding == curve.binding; }) ==
                       1 &&
                   "a clip has two curves for one property");
            curve.property = _bindings[static_cast<std::size_t>(curve.binding)].property;
            for (CurveKey& key : curve.keys) key.rotation = Transform::QuatFromEuler(key.value);
        }
    }
}

const AnimatorController::NameKey& AnimatorController::Find(std::string_view name) const {
    const NameKey wanted = KeyOf(name);
    for (std::size_t slot = SlotOf(wanted);; slot = (slot + 1) & (_byName.size() - 1)) {
        const NameKey& key = _byName[slot];
        // An empty slot's type is Bool, but its id of -1 still makes a typed look-up for a bool
        // give -1.
        if (key.id < 0) return key;
        // Equal lengths come first, which keeps SameMiddle within both names; a 17-byte name
        // leaves it one byte to compare.
        if (key.length == wanted.length && key.head == wanted.head && key.tail == wanted.tail &&
            (name.size() <= 2 * sizeof key.head || SameMiddle(key.id, name)))
            return key;
    }
}

}  // namespace holdout
