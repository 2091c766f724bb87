#pragma once

// Base of every scene component. An object owns its components; a component lives exactly as long as
// its object (or until the object is destroyed).
//
// Hooks, all called by the world on the main thread:
//   OnCreate      once, when the component enters a live scene (for a loaded scene or a template copy:
//                 every creation hook of the copy runs before any first-frame hook)
//   OnEnable      each time it starts running: enabled, its object active in the hierarchy
//   OnDisable     each time it stops running (also before destruction)
//   OnFirstFrame  once, in the first frame phase after it first runs, before its first OnFrame
//   OnFrame       every frame while running
//   OnLateFrame   every frame while running, after sequences and scheduled calls
//   OnGui         every frame while running, in the GUI pass
//   OnDestroy     once, when its object is destroyed (only if OnCreate ran)
//   OnApplicationQuit  once, when the application quits, if running then (World::NotifyQuit)
// Only components whose class overrides a per-frame hook are put on that hook's list.

#include <cstdint>
#include <functional>

#include "platform/core/Handle.h"

namespace holdout {

class ClassInfo;
class SceneObject;
class Sequence;
class Transform;
class World;
struct Time;

class Component {
public:
    Component();
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnGui() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

    HandleId Id() const { return _id; }
    SceneObject& Object() const { return *_object; }
    Transform& GetTransform() const;
    const ClassInfo& Class() const { return *_class; }

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, created, and its object active in the hierarchy.
    bool IsRunning() const { return _running; }

    // The world this component lives in; only components of live objects have one.
    World& GetWorld() const;
    bool IsLive() const;
    const Time& GetTime() const;

    // Timed sequences: started at once, they run until their first wait. They end when this
    // component's object is made inactive or destroyed. Starting one on an inactive object does nothing.
    void StartSequence(Sequence sequence);
    void StopSequences();

    // Scheduled calls of this component's own methods; they end with the component's object like
    // sequences do. A call is made in the first call phase whose game time has reached its due time,
    // so a delay of 0 asked for before that phase runs in the same frame. A repeating call runs at most
    // once a frame; with an interval of 0 or less it runs once every frame.
    void CallLater(double delay, std::function<void()> call);
    void CallRepeating(double delay, double interval, std::function<void()> call);
    void CancelCalls();

private:
    friend class World;
    friend class SceneObject;
    friend class TaskScheduler;
    friend class ClassInfo;

    static constexpr std::uint32_t NotListed = 0xFFFFFFFFu;

    HandleId _id;
    SceneObject* _object = nullptr;
    const ClassInfo* _class = nullptr;
    std::uint32_t _listIndex[3] = {NotListed, NotListed, NotListed};
    // Live sequences and calls of the component; where its first live call may be in the scheduler's
    // list (no later than it), so that cancelling its calls need not walk everyone's.
    std::uint32_t _sequenceCount = 0;
    std::uint32_t _callCount = 0;
    std::uint32_t _firstCall = 0;
    std::uint8_t _hooks = 0;
    bool _enabled = true;
    bool _created = false;
    bool _running = false;
    bool _started = false;
    bool _awaitingFirstFrame = false;
    bool _destroyed = false;
};

}  // namespace holdout
