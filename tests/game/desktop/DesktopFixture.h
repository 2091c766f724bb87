#pragma once

// A test world for the desktop controls: inline level data, every class registered, and a scripted
// input queued from the test (keys, mouse buttons and mouse motion by frame).

#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

namespace holdout::test {

class DesktopWorld {
public:
    explicit DesktopWorld(TestWorld::Files files) : _world((RegisterAllClasses(), std::move(files))) {
        auto script = std::make_unique<ScriptedInput>();
        _script = script.get();
        _world->GetSystem<Input>()->SetSource(std::move(script));
        _world.Start();
    }

    World& GetWorld() { return _world.GetWorld(); }
    World* operator->() { return &_world.GetWorld(); }
    void Step(int frames = 1) { _world.Step(frames); }
    // The next frame to be stepped, for queueing input on it.
    std::uint64_t NextFrame() { return _world->GetTime().frameCount + 1; }

    // Input on the next frame.
    void KeyDown(Key key) { _script->KeyDown(InputMoment::Frame(NextFrame()), key); }
    void KeyUp(Key key) { _script->KeyUp(InputMoment::Frame(NextFrame()), key); }
    void Press(int button) { _script->Press(InputMoment::Frame(NextFrame()), _pointer, button); }
    void Release(int button) { _script->Release(InputMoment::Frame(NextFrame()), _pointer, button); }
    // Moves the pointer by `pixels` on the next frame ("Mouse X"/"Mouse Y" are 0.1 per pixel).
    void MoveBy(glm::vec2 pixels) {
        _pointer += pixels;
        _script->Move(InputMoment::Frame(NextFrame()), _pointer);
    }

    template <typename T>
    T& At(std::string_view path) {
        return ComponentAt<T>(_world.GetWorld(), path);
    }
    SceneObject& Object(std::string_view path) { return ObjectAt(_world.GetWorld(), path); }

private:
    TestWorld _world;
    ScriptedInput* _script = nullptr;
    glm::vec2 _pointer{0.0f, 0.0f};
};

}  // namespace holdout::test
