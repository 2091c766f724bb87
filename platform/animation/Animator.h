#pragma once

// Animator: runs an animation controller (data/animation/NAME.json) on its object. Game code writes the
// controller's parameters; the animation system advances the layers' states every frame, takes
// transitions, fires clip events into the components of the animator's object and writes the clips'
// transform curves.
//
// Level data: {"class": "Animator", "Controller": "NAME"}.
//
// Parameters are reached by name or by an id that ParameterId resolves once; per-frame code should
// keep the ids. The name overloads look the name up in a small hash table and never allocate. Writing or
// reading a parameter the controller does not have (or one of another type) logs a warning once per animator
// and parameter, and is ignored (reads give false or 0).
//
// When things happen. The animation system evaluates every running animator once a frame, after every
// OnFrame and before sequences and scheduled calls (WorldSystem::AfterFrame), in the order the animators
// started running. So parameters written in OnFrame count in the same frame, events fire after OnFrame,
// and OnLateFrame sees the new pose. For each layer, in layer order:
//   1. Advance. The current state's time grows by the frame time times the state's speed; during a
//      transition the target state's time grows too (by its own speed) and the transition's clock by the
//      frame time. The events whose times were passed fire (see Events). A transition whose clock has
//      reached its duration completes: the target becomes the current state.
//   2. Transitions, unless a transition is still running: the transitions from any state are tried
//      first, then the current state's own, each in file order; the first whose conditions all hold
//      (and whose exit time was reached in step 1, if it has one) is taken. At most one transition starts
//      per layer and frame. A duration of 0 switches at once; otherwise the transition runs for that
//      many seconds of game time (state speeds do not stretch it). A state is entered at time 0 and
//      first advances in the next frame.
// Then the pose of every animated property is written (see Layers).
//
// Triggers. A trigger stays set until a transition whose conditions name it is taken (that consumes
// every trigger the transition names) or until ResetTrigger. A trigger nothing consumes stays set. A
// trigger named by transitions of two layers goes to the first layer that takes one.
//
// Exit times are fractions of the state's clip length (a state without a clip counts as 1 s long). On a
// looping clip a transition with an exit time may go only in a frame in which the clip passes that
// point of a loop (e, e + 1, e + 2 ... clip lengths in); on a clip that does not loop, in any frame from
// the one in which it reaches e on. An exit time of 0 counts from the frame after the state is entered.
//
// Transitions from any state may go to the state the layer is in (restarting it) unless they say
// "toSelf": false, in which case they are not taken while the layer is in their target, and their
// triggers stay set.
//
// During a transition both states play: both advance and both fire their events, the source first.
// GetCurrentStateName and GetCurrentClipName report the target from the frame the transition starts:
// code that asks "which clip plays?" to decide whether to ask for it again sees that its request is
// being honoured.
//
// Events. A clip event at time t fires when the clip's time passes t: in a frame whose advance goes
// from time a to time b, every event with a < t <= b fires (and t = a = 0 in the state's first advance,
// so an event at 0 fires then). On a looping clip every loop passes each event
// again; a frame that passes several events, or several loops, fires them all, in time order, once per
// passing. A clip that does not loop holds its end: an event at its length fires once. An event calls
// its method on every component of the animator's object whose class registers it as an animation
// event (ClassBuilder::AnimationEvent), enabled or not, in component order. Level data is checked when
// the object is read: a method that no component offers is a load error. The animator finds the
// components an event calls on its first frame, and again whenever its object's components change; for
// objects built by code, an event that no component offers then logs a warning and does nothing. If an
// event stops the animator (disables it or its object), the rest of its frame is skipped.
//
// Layers. Every layer runs its own states on the shared parameters. A layer's weight (0 to 1) scales
// its pose over the layers below it (layer 0 over the rest pose: the animated properties' values when
// the animator first ran); a layer of weight 0 keeps running its states but fires no events and moves
// nothing. Only properties that a playing clip animates are written.
//
// Changing the controller (SetController) starts over from its defaults. A copy of an animator (a
// template copy) starts from the defaults of the same controller. A disabled animator keeps its
// parameters and states; its time stands still.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorPose.h"
#include "platform/animation/ControllerRef.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Registry.h"

namespace holdout {

class AnimationSystem;

class Animator : public Component {
public:
    static void Register(Registry& registry);

    Animator() = default;
    Animator(const Animator& other);

    void OnEnable() override;
    void OnDisable() override;

    const AnimatorController* GetController() const { return _controller.Get(); }
    void SetController(const AnimatorController* controller);

    // -1 when the controller has no parameter of that name.
    int ParameterId(std::string_view name) const {
        const AnimatorController* controller = _controller.Get();
        return controller ? controller->ParameterId(name) : -1;
    }

    // The name overloads take a name of a parameter of the right type straight to its value, and leave
    // everything else to the checked path by id, which warns.
    void SetBool(int id, bool value);
    void SetBool(std::string_view name, bool value) {
        if (const int id = TypedId(name, ParameterType::Bool, ParameterType::Bool); id >= 0)
            Write(id).b = value;
        else
            SetBool(ParameterId(name), value, name);
    }
    // True for a bool parameter that is true or a trigger that is set.
    bool GetBool(int id) const;
    bool GetBool(std::string_view name) const {
        const int id = TypedId(name, ParameterType::Bool, ParameterType::Trigger);
        return id >= 0 ? _values[static_cast<std::size_t>(id)].b : GetBool(ParameterId(name), name);
    }
    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value) {
        if (const int id = TypedId(name, ParameterType::Float, ParameterType::Float); id >= 0)
            Write(id).f = value;
        else
            SetFloat(ParameterId(name), value, name);
    }
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const {
        const int id = TypedId(name, ParameterType::Float, ParameterType::Float);
        return id >= 0 ? _values[static_cast<std::size_t>(id)].f : GetFloat(ParameterId(name), name);
    }
    void SetInteger(int id, int value);
    void SetInteger(std::string_view name, int value) {
        if (const int id = TypedId(name, ParameterType::Int, ParameterType::Int); id >= 0)
            Write(id).i = value;
        else
            SetInteger(ParameterId(name), value, name);
    }
    int GetInteger(int id) const;
    int GetInteger(std::string_view name) const {
        const int id = TypedId(name, ParameterType::Int, ParameterType::Int);
        return id >= 0 ? _values[static_cast<std::size_t>(id)].i : GetInteger(ParameterId(name), name);
    }
    void SetTrigger(int id);
    void SetTrigger(std::string_view name) {
        if (const int id = TypedId(name, ParameterType::Trigger, ParameterType::Trigger); id >= 0)
            Write(id).b = true;
        else
            SetTrigger(ParameterId(name), name);
    }
    void ResetTrigger(int id);
    void ResetTrigger(std::string_view name) {
        if (const int id = TypedId(name, ParameterType::Trigger, ParameterType::Trigger); id >= 0)
            Write(id).b = false;
        else
            ResetTrigger(ParameterId(name), name);
    }

    int LayerCount() const { return static_cast<int>(_layers.size()); }
    // Clamped to [0, 1]. A layer the controller does not have logs a warning once and is ignored.
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;
    // The name of the clip of the layer's current state (during a transition: of its target), or ""
    // for a state without a clip or a layer the controller does not have.
    std::string_view GetCurrentClipName(int layer) const;
    // The same clip as its index in the controller's Clips(), or -1: for code that asks every frame,
    // comparing with ids it found once (ClipId) instead of names.
    int GetCurrentClip(int layer) const;
    // The index of the controller's clip of that name, or -1.
    int ClipId(std::string_view name) const;
    std::string_view GetCurrentStateName(int layer) const;
    bool IsInTransition(int layer) const;

    // The load-time rule for level data, run once the animator's whole object is read: every event of
    // the controller names a method that a component of the object offers, taking the event's argument,
    // and every curve's path leads to an object.
    static DataProblem CheckObject(const Component& component, const Content& content);

private:
    friend class AnimationSystem;

    static constexpr std::uint32_t NotListed = 0xFFFFFFFFu;

    struct LayerRun {
        int state = 0;
        // Seconds of clip time into the state (speed applied), not wrapped.
        double time = 0.0;
        // Entered and not yet advanced: an event or exit point at time 0 still counts.
        bool fresh = true;
        // During a transition: its target, and the target's time.
        int next = -1;
        double nextTime = 0.0;
        bool nextFresh = true;
        float elapsed = 0.0f;
        float duration = 0.0f;
        float weight = 1.0f;
        // The state, and the parameter writes up to then, when every transition without an exit time
        // last failed (-1: not yet).
        int allFailedState = -1;
        std::uint64_t allFailedWrites = 0;
    };
    // A component that one event calls, with the argument it gets.
    struct Receiver {
        Handle<Component> target;
        const MethodInfo* method = nullptr;
        const void* argument = nullptr;
    };
    // What was warned about already, so that each warning shows once.
    struct Warned {
        std::vector<std::string> names;
        std::vector<int> ids;
        std::vector<int> layers;
        bool noController = false;
    };

    // One frame: every layer's Advance (false when an event stopped the animator), then the pose.
    void Evaluate(float deltaTime);
    // The animation system fetches what the next animators' evaluations read a few animators ahead,
    // in three steps, each reading only what the one before fetched: the animator's own lines; its layers'
    // clocks, its pose's data and its object's component list; the objects the playing clips move.
    void PrefetchObject() const;
    void PrefetchState() const;
    void PrefetchTargets() const;
    bool Advance(int layer, float deltaTime);
    void ChooseTransition(int layer, double from, bool fresh, double to);
    bool ExitReached(const AnimatorState& state, const AnimatorTransition& transition, double from,
                     bool fresh, double to) const;
    bool ConditionsHold(const AnimatorTransition& transition) const;
    // Fires the events of a clip passed going from time `from` to `to`; false when one stopped the
    // animator.
    bool FireEvents(int clip, double from, bool fresh, double to);
    // Calls one event's receivers; false when one stopped the animator.
    bool Fire(int event);
    void ApplyPose();
    void ResolveReceivers();
    // The clip of the layer's current state (during a transition: of its target), or -1.
    int ClipShown(int layer) const;
    void Reset();

    // The id of the parameter of that name if it is of one of the given types, or -1.
    int TypedId(std::string_view name, ParameterType a, ParameterType b) const {
        const AnimatorController* controller = _controller.Get();
        const int id = controller ? controller->ParameterId(name, a, b) : -1;
        // An animator is made ready for the controller it runs (Reset) before it is used; the original
        // that level data reads and that is only ever copied is not.
        return static_cast<std::size_t>(id) < _types.size() ? id : -1;
    }
    // Whether `id` names a parameter of one of the given types; warns once when not.
    bool Check(int id, std::string_view name, ParameterType a, ParameterType b, const char* what) const {
        if (static_cast<std::size_t>(id) < _types.size()) {
            const ParameterType type = _types[static_cast<std::size_t>(id)];
            if (type == a || type == b) return true;
        }
        Refuse(id, name, what);
        return false;
    }
    void Refuse(int id, std::string_view name, const char* what) const;
    bool CheckLayer(int layer) const;
    void SetBool(int id, bool value, std::string_view name);
    bool GetBool(int id, std::string_view name) const;
    void SetFloat(int id, float value, std::string_view name);
    float GetFloat(int id, std::string_view name) const;
    void SetInteger(int id, int value, std::string_view name);
    int GetInteger(int id, std::string_view name) const;
    void SetTrigger(int id, std::string_view name);
    void ResetTrigger(int id, std::string_view name);
    void Warn(const std::string& message) const;
    // A parameter's value to write; counts the write.
    ParameterValue& Write(int id) {
        ++_writes;
        return _values[static_cast<std::size_t>(id)];
    }

    // What every evaluation reads comes first, next to the component's own fields, so that an
    // animator's frame starts from a few lines (fetched ahead by PrefetchObject).
    ControllerRef _controller;
    std::vector<LayerRun> _layers;
    // ClipShown(0), kept up to date as transitions are taken: game code asks for the base layer's clip
    // every frame, and this way the question reads none of the layers' clocks.
    int _baseClip = -1;
    AnimatorPose _pose;
    // How many components the object had when the receivers were found: another count means look again.
    std::size_t _receiversFor = 0;
    // Every write of a parameter, by game code or by a transition that consumes a trigger.
    std::uint64_t _writes = 0;
    bool _boundToObject = false;
    bool _evaluating = false;
    std::uint32_t _systemIndex = NotListed;
    std::vector<ParameterValue> _values;
    std::vector<ParameterType> _types;
    // Per controller event: its receivers are _receivers[_receiverStart[e] .. _receiverStart[e + 1]).
    std::vector<std::uint32_t> _receiverStart;
    std::vector<Receiver> _receivers;
    mutable Warned _warned;
};

}  // namespace holdout
