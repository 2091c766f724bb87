/*
 * Runs an animator controller's layers as state machines and writes the resulting pose to the
 * object. Evaluate, called by AnimationSystem after the OnFrame calls, moves each layer's clock,
 * fires the clip events passed, chooses transitions, and applies the pose last. Game code steers
 * it through parameters, which the layers share and the transition conditions read. Clip events
 * call methods on components of the same object through a table that ResolveReceivers builds.
 * Those methods may set parameters or stop the animator, but must not change its controller.
 */
#include "platform/animation/Animator.h"

// Sections: Parameters, Layers, The frame (advance and transitions), Events, The pose, Level data.

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/animation/AnimationSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Prefetch.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace holdout {

namespace {

// Times closer than this count as equal, so that clip times summed from frame times that are not
// exact (1/60 s) still pass a point in the frame that reaches it, and only in that frame.
constexpr double Epsilon = 1e-6;
// The loops of one clip whose events one frame fires. Level data keeps clips and speeds to under two
// thousand at 60 frames a second; the bound holds for controllers built in code and for long frames.
constexpr double MaxLoopsPerFrame = 100000.0;

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// What is wrong with calling `method` with an event's argument, or "" when nothing is.
std::string ArgumentProblem(const MethodInfo& method, const ClipEventArgument& argument) {
    const ValueType given = argument.type;
    switch (method.arg) {
        case ValueType::None:
            return given == ValueType::None ? "" : method.name + " takes no argument";
        case ValueType::Int:
        case ValueType::Float:
        case ValueType::String:
            // An Int argument is accepted for a Float method, so level data may write 1 for 1.0; a
            // Float for an Int method is refused.
            if (given == method.arg || (given == ValueType::Int && method.arg == ValueType::Float)) return "";
            if (given == ValueType::None)
                return method.name + " takes " + ValueTypeName(method.arg) +
                       "; give the event an \"argument\"";
            return method.name + " takes " + ValueTypeName(method.arg) + ", not " + ValueTypeName(given);
        default:
            return method.name + " takes " + ValueTypeName(method.arg) + ", which an event cannot give";
    }
}

// The field is picked by what the method takes, not by what the event gave: an Int argument sent
// to a Float method is read from floatValue, so that field must hold the number as well. The
// pointer leads into the event's own data and is good only as long as that data stays in place.
const void* ArgumentFor(const MethodInfo& method, const ClipEventArgument& argument) {
    switch (method.arg) {
        case ValueType::Int:
            return &argument.intValue;
        case ValueType::Float:
            return &argument.floatValue;
        case ValueType::String:
            return &argument.stringValue;
        default:
            return nullptr;
    }
}

}  // namespace

void Animator::Register(Registry& registry) {
    registry.Add<Animator>("Animator")
        .Field<&Animator::_controller>("Controller")
        .ObjectCheck(&Animator::CheckObject);
}

// A copy shares the controller but none of the progress: parameters return to their defaults and
// layers to their default states. Receivers must not be carried over, since they point at
// components of the source's object.
Animator::Animator(const Animator& other) : Component(other), _controller(other._controller) {
    Reset();
}

// Joining the list does not reset anything, so an animator that is switched off and on again
// continues from the states and clocks it had.
void Animator::OnEnable() {
    AnimationSystem* system = GetWorld().GetSystem<AnimationSystem>();
    assert(system && "animators need the animation system: register the animation classes first");
    system->Add(*this);
}

// This may run in the middle of the animation pass, when a clip event disables the animator; Fire
// notices it through IsRunning.
void Animator::OnDisable() {
    GetWorld().GetSystem<AnimationSystem>()->Remove(*this);
}

void Animator::SetController(const AnimatorController* controller) {
    // An event runs while Advance and Fire hold references into _layers and _receivers, which
    // Reset would clear under them.
    assert(!_evaluating && "an animator's controller was changed by one of its own events");
    _controller = ControllerRef(controller);
    Reset();
}

// Brings all run-time state back to what the controller's data says, and leaves it empty without a
// controller. Zeroing _receiversFor forces ResolveReceivers at the next evaluation, because the
// object has at least this component and so its count cannot be 0. Clearing _boundToObject makes
// Evaluate bind the pose again.
void Animator::Reset() {
    _values.clear();
    _types.clear();
    _layers.clear();
    _receiverStart.clear();
    _receivers.clear();
    _receiversFor = 0;
    _boundToObject = false;
    const AnimatorController* controller = _controller.Get();
    if (!controller) return;
    for (const AnimatorParameter& parameter : controller->Parameters()) {
        _values.push_back(parameter.defaultValue);
        _types.push_back(parameter.type);
    }
    for (const AnimatorLayer& layer : controller->Layers()) {
        LayerRun run;
        run.state = layer.defaultState;
        run.weight = layer.weight;
        _layers.push_back(run);
    }
    // Without layers _baseClip keeps its old value, so GetCurrentClip tests for layers before it
    // uses it.
    if (!_layers.empty()) _baseClip = ClipShown(0);
}

// ---- Parameters -----------------------------------------------------------------------------------

void Animator::Warn(const std::string& message) const {
    Log::Warning("Animator on \"{}\": {}", Object().GetName(), message);
}

// Reports a refused parameter access once per cause, so that a call made every frame does not fill
// the log. A missing controller is tested first, because no id or name can be judged without one.
// Ids share one list across the accessors: a wrong SetBool and a wrong SetFloat on the same id
// give a single warning.
void Animator::Refuse(int id, std::string_view name, const char* what) const {
    const AnimatorController* controller = _controller.Get();
    if (!controller) {
        if (!_warned.noController) Warn(std::string(what) + ": there is no controller, so this is ignored");
        _warned.noController = true;
        return;
    }
    if (id < 0 && !name.empty()) {
        if (std::find(_warned.names.begin(), _warned.names.end(), name) != _warned.names.end()) return;
        _warned.names.emplace_back(name);
        Warn(std::string(what) + "(" + Quoted(name) + "): the controller " + Quoted(controller->Name()) +
             " has no such parameter, so this is ignored");
        return;
    }
    if (std::find(_warned.ids.begin(), _warned.ids.end(), id) != _warned.ids.end()) return;
    _warned.ids.push_back(id);
    // The id exists, so the refusal can only be about the parameter's type.
    if (id >= 0 && static_cast<std::size_t>(id) < _types.size()) {
        const AnimatorParameter& parameter = controller->Parameters()[static_cast<std::size_t>(id)];
        Warn(std::string(what) + "(" + Quoted(parameter.name) + "): the parameter is " +
             ParameterTypeName(parameter.type) + ", so this is ignored");
        return;
    }
    Warn(std::string(what) + "(" + std::to_string(id) + "): the controller " + Quoted(controller->Name()) +
         " has no parameter with that id, so this is ignored");
}

void Animator::SetBool(int id, bool value) {
    SetBool(id, value, {});
}
// The value is stored by id alone; the name goes to Check, and the overload without a name passes
// an empty one.
void Animator::SetBool(int id, bool value, std::string_view name) {
    if (Check(id, name, ParameterType::Bool, ParameterType::Bool, "SetBool")) Write(id).b = value;
}
bool Animator::GetBool(int id) const {
    return GetBool(id, {});
}
// A trigger can be read as a bool as well, since both keep their value in b. The index is used
// only after Check has passed, so a refused id gives false and does not reach the array.
bool Animator::GetBool(int id, std::string_view name) const {
    return Check(id, name, ParameterType::Bool, ParameterType::Trigger, "GetBool") &&
           _values[static_cast<std::size_t>(id)].b;
}
void Animator::SetFloat(int id, float value) {
    SetFloat(id, value, {});
}
void Animator::SetFloat(int id, float value, std::string_view name) {
    if (Check(id, name, ParameterType::Float, ParameterType::Float, "SetFloat")) Write(id).f = value;
}
float Animator::GetFloat(int id) const {
    return GetFloat(id, {});
}
float Animator::GetFloat(int id, std::string_view name) const {
    return Check(id, name, ParameterType::Float, ParameterType::Float, "GetFloat")
               ? _values[static_cast<std::size_t>(id)].f
               : 0.0f;
}
void Animator::SetInteger(int id, int value) {
    SetInteger(id, value, {});
}
void Animator::SetInteger(int id, int value, std::string_view name) {
    if (Check(id, name, ParameterType::Int, ParameterType::Int, "SetInteger")) Write(id).i = value;
}
int Animator::GetInteger(int id) const {
    return GetInteger(id, {});
}
int Animator::GetInteger(int id, std::string_view name) const {
    return Check(id, name, ParameterType::Int, ParameterType::Int, "GetInteger")
               ? _values[static_cast<std::size_t>(id)].i
               : 0;
}
void Animator::SetTrigger(int id) {
    SetTrigger(id, {});
}
// The trigger stays set until a transition that tests it is taken or ResetTrigger is called, even
// if that is many frames later.
void Animator::SetTrigger(int id, std::string_view name) {
    if (Check(id, name, ParameterType::Trigger, ParameterType::Trigger, "SetTrigger")) Write(id).b = true;
}
void Animator::ResetTrigger(int id) {
    ResetTrigger(id, {});
}
void Animator::ResetTrigger(int id, std::string_view name) {
    if (Check(id, name, ParameterType::Trigger, ParameterType::Trigger, "ResetTrigger")) Write(id).b = false;
}

// ---- Layers ---------------------------------------------------------------------------------------

bool Animator::CheckLayer(int layer) const {
    // Each bad layer index is logged once; later calls with it fail silently, and the callers
    // return a neutral value such as 0, an empty name or -1.
    if (layer >= 0 && layer < LayerCount()) return true;
    if (std::find(_warned.layers.begin(), _warned.layers.end(), layer) != _warned.layers.end()) return false;
    _warned.layers.push_back(layer);
    const AnimatorController* controller = _controller.Get();
    Warn("the controller " + (controller ? Quoted(controller->Name()) : std::string("(none)")) +
         " has no layer " + std::to_string(layer));
    return false;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (CheckLayer(layer)) _layers[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::GetLayerWeight(int layer) const {
    return CheckLayer(layer) ? _layers[static_cast<std::size_t>(layer)].weight : 0.0f;
}

std::string_view Animator::GetCurrentStateName(int layer) const {
    if (!CheckLayer(layer)) return {};
    const LayerRun& run = _layers[static_cast<std::size_t>(layer)];
    const AnimatorLayer& data = _controller.Get()->Layers()[static_cast<std::size_t>(layer)];
    // During a transition the target already counts as the current state, matching what ClipShown
    // and _baseClip report.
    return data.states[static_cast<std::size_t>(run.next >= 0 ? run.next : run.state)].name;
}

std::string_view Animator::GetCurrentClipName(int layer) const {
    const int clip = GetCurrentClip(layer);
    return clip >= 0 ? std::string_view(_controller.Get()->Clips()[static_cast<std::size_t>(clip)].name)
                     : std::string_view();
}

// The base layer is answered from _baseClip without looking into the controller. That value must
// therefore change wherever layer 0 gets a new state or target, which is in Reset and
// ChooseTransition.
int Animator::GetCurrentClip(int layer) const {
    if (layer == 0 && !_layers.empty()) {
        assert(_baseClip == ClipShown(0) && "the base layer's clip was not kept up to date");
        return _baseClip;
    }
    return CheckLayer(layer) ? ClipShown(layer) : -1;
}

int Animator::ClipShown(int layer) const {
    const LayerRun& run = _layers[static_cast<std::size_t>(layer)];
    const AnimatorLayer& data = _controller.Get()->Layers()[static_cast<std::size_t>(layer)];
    return data.states[static_cast<std::size_t>(run.next >= 0 ? run.next : run.state)].clip;
}

int Animator::ClipId(std::string_view name) const {
    const AnimatorController* controller = _controller.Get();
    if (!controller) return -1;
    const auto& clips = controller->Clips();
    const auto found = std::find_if(clips.begin(), clips.end(),
                                    [&](const AnimationClip& clip) { return clip.name == name; });
    return found == clips.end() ? -1 : static_cast<int>(found - clips.begin());
}

// A transition of zero duration does not show up here, because ChooseTransition enters its target
// at once and leaves next at -1.
bool Animator::IsInTransition(int layer) const {
    return CheckLayer(layer) && _layers[static_cast<std::size_t>(layer)].next >= 0;
}

// ---- The frame ------------------------------------------------------------------------------------

void Animator::Evaluate(float deltaTime) {
    if (_layers.empty()) return;
    if (!_boundToObject) {
        _pose.Bind(*_controller.Get(), Object());
        _boundToObject = true;
    }
    // A changed component count means that the receiver table may miss a new component, so it is
    // rebuilt before any event fires.
    if (Object().Components().size() != _receiversFor) ResolveReceivers();
    _evaluating = true;
    bool running = true;
    // Advance returns false when an event has stopped this animator; the remaining layers and the
    // pose are then skipped.
    for (int layer = 0; layer < LayerCount() && running; ++layer) running = Advance(layer, deltaTime);
    _evaluating = false;
    if (running) ApplyPose();
}

// Covers only the members declared before _values, so the order of members in the class decides
// what is fetched here.
void Animator::PrefetchObject() const {
    PrefetchLines(this, static_cast<std::size_t>(reinterpret_cast<const char*>(&_values) -
                                                 reinterpret_cast<const char*>(this)));
}

// Reads the address of the layer data from this object, so PrefetchObject should have run for it a
// few steps earlier.
void Animator::PrefetchState() const {
    PrefetchLines(_layers.data(), _layers.size() * sizeof(LayerRun));
    PrefetchLines(&Object().Components(), sizeof(Object().Components()));
    _pose.PrefetchData(_layers.size() > 1);
}

void Animator::PrefetchTargets() const {
    // The flag is set only once Evaluate has bound the pose, so past this line there is a
    // controller to read.
    if (!_boundToObject) return;
    const AnimatorController& controller = *_controller.Get();
    for (std::size_t layer = 0; layer < _layers.size(); ++layer) {
        const LayerRun& run = _layers[layer];
        const AnimatorLayer& data = controller.Layers()[layer];
        for (const int state : {run.state, run.next}) {
            if (state < 0) continue;
            const int clip = data.states[static_cast<std::size_t>(state)].clip;
            if (clip >= 0) _pose.PrefetchTargets(controller.Clips()[static_cast<std::size_t>(clip)]);
        }
    }
}

// Moves one layer by one frame. The current state's clock and events come first, then the target's
// if a transition is running, and last the choice of a new transition. No choice is made while a
// transition runs, so transitions are not interrupted.
bool Animator::Advance(int layer, float deltaTime) {
    const AnimatorLayer& data = _controller.Get()->Layers()[static_cast<std::size_t>(layer)];
    LayerRun& run = _layers[static_cast<std::size_t>(layer)];
    const AnimatorState& state = data.states[static_cast<std::size_t>(run.state)];
    // The old clock and the fresh flag are kept because the event and exit tests need both ends of
    // the frame's time span.
    const double from = run.time;
    const bool fresh = run.fresh;
    // The clock is not wrapped at the end of a looping clip; FireEvents and ExitReached work out
    // the loop from the growing value.
    run.time += static_cast<double>(deltaTime) * state.speed;
    run.fresh = false;
    // Events fire before transitions are chosen, so a parameter set by an event can start a
    // transition in the same frame. A layer at weight 0 keeps its clocks and transitions running
    // but fires no events.
    if (run.weight > 0.0f && state.clip >= 0 && !FireEvents(state.clip, from, fresh, run.time)) return false;
    if (run.next < 0) {
        ChooseTransition(layer, from, fresh, run.time);
        return true;
    }
    const AnimatorState& target = data.states[static_cast<std::size_t>(run.next)];
    const double nextFrom = run.nextTime;
    const bool nextFresh = run.nextFresh;
    run.nextTime += static_cast<double>(deltaTime) * target.speed;
    run.nextFresh = false;
    if (run.weight > 0.0f && target.clip >= 0 && !FireEvents(target.clip, nextFrom, nextFresh, run.nextTime))
        return false;
    run.elapsed += deltaTime;
    // Epsilon absorbs rounding in the summed frame times: a transition of 0.05 s at 60 frames a
    // second ends on its third frame and not on a fourth.
    if (run.elapsed + Epsilon < run.duration) return true;
    // The target keeps the time it has played during the transition, so its clip does not jump. It
    // may leave again in this same frame, with nextFrom as the start of its time span.
    run.state = run.next;
    run.time = run.nextTime;
    run.next = -1;
    ChooseTransition(layer, nextFrom, nextFresh, run.time);
    return true;
}

void Animator::ChooseTransition(int layer, double from, bool fresh, double to) {
    const AnimatorLayer& data = _controller.Get()->Layers()[static_cast<std::size_t>(layer)];
    LayerRun& run = _layers[static_cast<std::size_t>(layer)];
    const AnimatorState& state = data.states[static_cast<std::size_t>(run.state)];
    // Whether a transition without an exit time passes depends on the parameters and the state alone:
    // when neither has changed since all of them last failed, they fail again.
    const bool asWhenAllFailed = run.allFailedState == run.state && run.allFailedWrites == _writes;
    // Only the passing of time could change the outcome now, and without exit times in this state
    // there is nothing that depends on it.
    if (asWhenAllFailed && !state.exitTimes) return;
    auto passes = [&](const AnimatorTransition& transition) {
        // Transitions without an exit time are skipped when they are known to fail still; those
        // with one are tested afresh each frame.
        if (!transition.hasExitTime) return !asWhenAllFailed && ConditionsHold(transition);
        return ExitReached(state, transition, from, fresh, to) && ConditionsHold(transition);
    };
    const AnimatorTransition* taken = nullptr;
    for (const AnimatorTransition& transition : data.fromAnyState) {
        // Without toSelf, an any-state transition whose condition stays true would restart its own
        // target again and again.
        if (!transition.toSelf && transition.target == run.state) continue;
        if (passes(transition)) {
            taken = &transition;
            break;
        }
    }
    // The state's own transitions are tried only if no any-state transition passed; in both lists
    // the first that passes wins, so their order in the data is their priority.
    for (std::size_t i = 0; !taken && i < state.transitions.size(); ++i) {
        if (passes(state.transitions[i])) taken = &state.transitions[i];
    }
    if (!taken) {
        run.allFailedState = run.state;
        run.allFailedWrites = _writes;
        return;
    }
    // Only the transition taken uses up its triggers. Parameters are shared and layers advance in
    // order, so a later layer no longer sees a trigger that an earlier one used in this frame.
    for (const AnimatorCondition& condition : taken->conditions) {
        if (condition.test == ConditionTest::TriggerSet) Write(condition.parameter).b = false;
    }
    // The target is the state shown from now on, whether it is entered at once or after the transition.
    if (layer == 0) _baseClip = data.states[static_cast<std::size_t>(taken->target)].clip;
    // The new state starts at time 0 and is advanced from the next frame on; fresh lets an event
    // placed at time 0 fire then.
    if (taken->duration <= 0.0f) {
        run.state = taken->target;
        run.time = 0.0;
        run.fresh = true;
        return;
    }
    // The current state keeps playing beside the target until Advance completes the change. The
    // duration is above 0 here, which ApplyPose needs when it divides by it.
    run.next = taken->target;
    run.nextTime = 0.0;
    run.nextFresh = true;
    run.elapsed = 0.0f;
    run.duration = taken->duration;
}

bool Animator::ExitReached(const AnimatorState& state, const AnimatorTransition& transition, double from,
                           bool fresh, double to) const {
    const AnimationClip* clip =
        state.clip >= 0 ? &_controller.Get()->Clips()[static_cast<std::size_t>(state.clip)] : nullptr;
    // Exit times are counted in clip lengths, so 0.5 is the middle of the clip. A state without a
    // clip counts as one second long.
    const double length = clip ? clip->length : 1.0;
    const double exit = transition.exitTime;
    const double reached = to / length + Epsilon;
    // Once a clip that does not loop has reached its exit time the test stays true, so conditions
    // that come to hold later can still take the transition.
    if (!clip || !clip->loop) return reached >= exit;
    // The first exit point (exit + k loops, k >= 0) not passed before this frame.
    const double k = fresh ? 0.0 : std::max(0.0, std::floor(from / length + Epsilon - exit) + 1.0);
    // A looping clip offers its exit only in the frame that passes it. With length 2, exit 0.25
    // and a frame from 1.9 to 2.6, k is floor(0.95 - 0.25) + 1 = 1, and the exit at 1.25 loops is
    // within the 1.3 reached. The next frame starts at 1.3, gets k = 2 and waits for 2.25.
    return exit + k <= reached;
}

bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    // All conditions must hold together; a transition with none passes at once, leaving only its
    // exit time, if it has one, to hold it back.
    for (const AnimatorCondition& condition : transition.conditions) {
        const ParameterValue& value = _values[static_cast<std::size_t>(condition.parameter)];
        bool holds = false;
        switch (condition.test) {
            case ConditionTest::BoolTrue:
            case ConditionTest::TriggerSet:
                holds = value.b;
                break;
            case ConditionTest::BoolFalse:
                holds = !value.b;
                break;
            case ConditionTest::FloatGreater:
                holds = value.f > condition.floatThreshold;
                break;
            case ConditionTest::FloatLess:
                holds = value.f < condition.floatThreshold;
                break;
            case ConditionTest::IntEquals:
                holds = value.i == condition.intThreshold;
                break;
            case ConditionTest::IntNotEquals:
                holds = value.i != condition.intThreshold;
                break;
            case ConditionTest::IntGreater:
                holds = value.i > condition.intThreshold;
                break;
            case ConditionTest::IntLess:
                holds = value.i < condition.intThreshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

// ---- Events ---------------------------------------------------------------------------------------

bool Animator::FireEvents(int clipIndex, double from, bool fresh, double to) {
    // Fires the clip's events that lie between the two clock values, loop by loop and in list
    // order within a loop. Returns false as soon as one of them stops the animator.
    const AnimationClip& clip = _controller.Get()->Clips()[static_cast<std::size_t>(clipIndex)];
    if (clip.events.empty()) return true;
    // A point t is passed in this frame when after < t <= until (or from <= t when just entered).
    const double after = fresh ? from - Epsilon : from + Epsilon;
    // This end is the next frame's after, since that frame starts from the same clock value. The
    // spans meet without gap or overlap, so an event on the border fires in exactly one of them.
    const double until = to + Epsilon;
    const double length = clip.length;
    // The loops this frame reaches into, counted before any is visited, so that each event fires at
    // most once in each of them (a clock far beyond 2^53 loops would not step from one to the next).
    const double firstLoop = clip.loop ? std::floor(std::max(0.0, after) / length) : 0.0;
    // With length 1 and a frame from 0.9 to 2.1 this gives loops 0, 1 and 2: an event at 0.5 fires
    // once, at 1.5, and an event at 0 fires twice, at 1 and 2. In a fresh state after lies just
    // below 0, and the max above keeps the first loop at 0 instead of -1.
    const double loops = clip.loop ? std::max(0.0, std::floor(until / length) - firstLoop + 1.0) : 1.0;
    const auto count = static_cast<std::uint64_t>(std::min(loops, MaxLoopsPerFrame));
    for (std::uint64_t k = 0; k < count; ++k) {
        const double loop = firstLoop + static_cast<double>(k);
        for (std::size_t i = 0; i < clip.events.size(); ++i) {
            const double at = loop * length + clip.events[i].time;
            if (at <= after || at > until) continue;
            if (!Fire(clip.firstEvent + static_cast<int>(i))) return false;
        }
    }
    return true;
}

bool Animator::Fire(int event) {
    // The receivers of event e lie in _receivers from _receiverStart[e] up to, but not including,
    // _receiverStart[e + 1].
    const std::uint32_t end = _receiverStart[static_cast<std::size_t>(event) + 1];
    for (std::uint32_t i = _receiverStart[static_cast<std::size_t>(event)]; i < end; ++i) {
        const Receiver& receiver = _receivers[i];
        // An earlier event may have removed the component since the table was built; the handle
        // then gives null and the call is left out.
        Component* target = receiver.target.Get();
        if (!target) continue;
        receiver.method->call(*target, receiver.argument);
        // The method just called may have switched this animator off. False travels up through
        // FireEvents and Advance to Evaluate, so no further receiver, event or layer runs this
        // frame.
        if (!IsRunning()) return false;
    }
    return true;
}

// Builds the flat table that Fire reads, so that no method is looked up by name while events fire.
// If event 0 has two receivers, event 1 none and event 2 one, the starts are 0, 2, 2, 3. As each
// start also ends the event before it, the events must be numbered in the order in which the clips
// are walked here.
void Animator::ResolveReceivers() {
    const AnimatorController& controller = *_controller.Get();
    const auto& components = Object().Components();
    _receiversFor = components.size();
    _receivers.clear();
    _receiverStart.assign(static_cast<std::size_t>(controller.EventCount()) + 1, 0);
    for (const AnimationClip& clip : controller.Clips()) {
        for (std::size_t i = 0; i < clip.events.size(); ++i) {
            const ClipEvent& event = clip.events[i];
            _receiverStart[static_cast<std::size_t>(clip.firstEvent) + i] =
                static_cast<std::uint32_t>(_receivers.size());
            bool offered = false;
            for (const auto& component : components) {
                const MethodInfo* method = component->Class().FindAnimationEvent(event.method);
                if (!method) continue;
                // Set before the argument is checked, so a method with the wrong argument gets its
                // own warning and not also the one about a missing method. Other components that
                // offer the event still receive it.
                offered = true;
                if (const std::string problem = ArgumentProblem(*method, event.argument); !problem.empty()) {
                    Warn("the event " + Quoted(event.method) + " of the clip " + Quoted(clip.name) +
                         " is not sent to " + component->Class().Name() + ": " + problem);
                    continue;
                }
                _receivers.push_back(Receiver{Handle<Component>(component.get()), method,
                                              ArgumentFor(*method, event.argument)});
            }
            if (!offered) {
                Warn("no component offers the event " + Quoted(event.method) + " of the clip " +
                     Quoted(clip.name) + ", so it does nothing");
            }
        }
    }
    // The extra last entry closes the range of the last event.
    _receiverStart.back() = static_cast<std::uint32_t>(_receivers.size());
}

// ---- The pose -------------------------------------------------------------------------------------

void Animator::ApplyPose() {
    if (_pose.IsEmpty()) return;
    const AnimatorController& controller = *_controller.Get();
    // One layer at full weight playing one clip, as most animators do most of the time: nothing to blend.
    if (_layers.size() == 1 && _layers[0].next < 0 && _layers[0].weight == 1.0f) {
        // A state without a clip writes nothing, so the animated objects keep the values they
        // have.
        const int clip = controller.Layers()[0].states[static_cast<std::size_t>(_layers[0].state)].clip;
        if (clip >= 0) _pose.WriteClip(controller.Clips()[static_cast<std::size_t>(clip)], _layers[0].time);
        return;
    }
    _pose.Begin();
    for (std::size_t layer = 0; layer < _layers.size(); ++layer) {
        const LayerRun& run = _layers[layer];
        const AnimatorLayer& data = controller.Layers()[layer];
        const int clip = data.states[static_cast<std::size_t>(run.state)].clip;
        // The target's part of the blend grows with the elapsed time: 0.02 s into a transition of
        // 0.05 s it is 0.4, and the state being left has 0.6.
        const float share = run.next < 0 ? 0.0f : std::clamp(run.elapsed / run.duration, 0.0f, 1.0f);
        _pose.BeginLayer();
        if (clip >= 0)
            _pose.AddClip(controller.Clips()[static_cast<std::size_t>(clip)], run.time, 1.0f - share);
        if (run.next >= 0) {
            const int nextClip = data.states[static_cast<std::size_t>(run.next)].clip;
            if (nextClip >= 0)
                _pose.AddClip(controller.Clips()[static_cast<std::size_t>(nextClip)], run.nextTime, share);
        }
        // The layer's weight is applied to its finished blend, separately from the shares of the
        // two clips within it.
        _pose.EndLayer(run.weight);
    }
    _pose.Write();
}

// ---- Level data -----------------------------------------------------------------------------------

DataProblem Animator::CheckObject(const Component& component, const Content& content) {
    (void)content;
    // Checks at the object level what ResolveReceivers would only warn about while running, and
    // returns the first problem found. It needs the whole object, because the events are offered
    // by the components beside the animator and the curves move objects below it.
    const AnimatorController* controller = static_cast<const Animator&>(component).GetController();
    if (!controller) return {};
    const SceneObject& object = component.Object();
    for (const AnimationClip& clip : controller->Clips()) {
        for (const ClipEvent& event : clip.events) {
            bool offered = false;
            for (const auto& other : object.Components()) {
                const MethodInfo* method = other->Class().FindAnimationEvent(event.method);
                if (!method) continue;
                offered = true;
                if (const std::string problem = ArgumentProblem(*method, event.argument); !problem.empty()) {
                    // The problem text begins with the method's name, so the message reads like
                    // "Gun_Controller.AddAmmo takes no argument".
                    return {"Controller", "the event at " + controller->File() + ": " + event.place + ": " +
                                              other->Class().Name() + "." + problem};
                }
            }
            if (offered) continue;
            // The event names of all components are gathered only on failure, to suggest a near
            // match for a misspelt one.
            std::vector<std::string_view> names;
            for (const auto& other : object.Components()) {
                for (const MethodInfo& method : other->Class().AnimationEvents())
                    names.push_back(method.name);
            }
            return {"Controller", "the event at " + controller->File() + ": " + event.place + " calls " +
                                      Quoted(event.method) + ", which no component of " +
                                      Quoted(object.GetName()) + " offers" + DidYouMean(event.method, names)};
        }
    }
    for (const CurveBinding& binding : controller->Bindings()) {
        // An empty path passes without a lookup; any other must lead to an object that Find
        // reaches from this one.
        if (binding.path.empty() || object.Find(binding.path)) continue;
        return {"Controller", "the curve at " + controller->File() + ": " + binding.place + " animates " +
                                  Quoted(binding.path) + ", which is not an object under " +
                                  Quoted(object.GetName())};
    }
    return {};
}

}  // namespace holdout
