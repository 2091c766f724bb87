#pragma once

// Probe: a registered test component that writes every hook it gets, and every listener call, into one
// shared log under its object's name. Tests can also make a probe act when it reaches a hook.
//
// Level data: {"class": "Probe", "Target": "Path", "Peer": "Path", "Targets": ["Path", ...],
//              "Fired": [listeners], "Counted": [listeners]}
// Listener methods: Ping(), TakeInt(int), TakeString(string).

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "tests/support/TestWorld.h"

namespace holdout::test {

class Probe : public Component {
public:
    struct Entry {
        std::string object;
        std::string what;
        std::uint64_t frame;
    };

    Handle<SceneObject> Target;
    Handle<Probe> Peer;
    std::vector<Handle<SceneObject>> Targets;
    PlainEvent Fired;
    IntEvent Counted;

    void OnCreate() override { Hook("OnCreate"); }
    void OnEnable() override { Hook("OnEnable"); }
    void OnDisable() override { Hook("OnDisable"); }
    void OnFirstFrame() override { Hook("OnFirstFrame"); }
    void OnFrame() override { Hook("OnFrame"); }
    void OnLateFrame() override { Hook("OnLateFrame"); }
    void OnGui() override { Hook("OnGui"); }
    void OnDestroy() override { Hook("OnDestroy"); }
    void OnApplicationQuit() override { Hook("OnApplicationQuit"); }

    void Ping() { Note("Ping"); }
    void TakeInt(int value) { Note("TakeInt(" + std::to_string(value) + ")"); }
    void TakeString(const std::string& value) { Note("TakeString(" + value + ")"); }

    // Writes a line of its own ("tick", "call"...) under this probe's object name.
    void Note(std::string what);

    // The whole log, in call order.
    static std::vector<Entry>& Log();
    // Clears the log and every reaction.
    static void Reset();
    // After the probe of the object named `object` records `what`, it runs `action`.
    static void On(std::string object, std::string what, std::function<void(Probe&)> action);

    // "Object.what" for every entry from index `from` on (or only those whose `what` is one of `only`).
    static std::vector<std::string> Lines(std::vector<std::string_view> only = {}, std::size_t from = 0);
    // What one object recorded, in order (all of it, or only in one frame).
    static std::vector<std::string> Of(std::string_view object);
    static std::vector<std::string> Of(std::string_view object, std::uint64_t frame);
    // The frames at which `object` recorded `what`.
    static std::vector<std::uint64_t> Frames(std::string_view object, std::string_view what);
    static int Count(std::string_view object, std::string_view what);

private:
    void Hook(const char* hook) { Note(hook); }
};

void RegisterProbe();

// The object at a path (active scene first, then the keep-alive scene); throws when there is none.
SceneObject& ObjectAt(World& world, std::string_view path);
// The first component of class T (or derived from it) on the object at a path; throws when there is none.
template <typename T>
T& ComponentAt(World& world, std::string_view path) {
    T* component = ObjectAt(world, path).GetComponent<T>();
    if (!component) throw std::runtime_error("no such component at " + std::string(path));
    return *component;
}
// The probe of the object at a path; throws when there is none.
Probe& ProbeAt(World& world, std::string_view path);

// Base fixture: registers the probe (with every platform and game class) and starts from a clean log.
class ProbeTest : public ::testing::Test {
protected:
    ProbeTest() {
        RegisterAllClasses();
        RegisterProbe();
        Probe::Reset();
    }
    ~ProbeTest() override { Probe::Reset(); }
};

}  // namespace holdout::test
