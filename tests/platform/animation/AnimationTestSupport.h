#pragma once

// Animation tests: a scene with one object "A" that carries an Animator on the controller
// animation/C.json and a ClipEventLog, which offers clip events and writes down each call with its
// frame. Frames are 1/8 s long, so that clip times add up exactly.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "tests/support/TestWorld.h"

namespace holdout::test {

constexpr double AnimationStep = 0.125;

class ClipEventLog : public Component {
public:
    static void Register();

    void Ping() { Note("Ping"); }
    void Pong() { Note("Pong"); }
    void Count(int value) { Note("Count(" + std::to_string(value) + ")"); }
    void Scale(float value);
    void Say(const std::string& value) { Note("Say(" + value + ")"); }
    // Switches the object's animator off.
    void Stop();
    // With Hooks set, OnFrame and OnLateFrame are written down too.
    void OnFrame() override;
    void OnLateFrame() override;

    bool Hooks = false;
    // "Ping@3": what was called, at which frame.
    std::vector<std::string> Calls;

private:
    void Note(const std::string& what);
};

class AnimationTest : public ::testing::Test {
protected:
    AnimationTest();

    // Starts a world whose object A has the given controller, its ClipEventLog, the extra components
    // (JSON text, each followed by a comma) and children (JSON text).
    void Start(const std::string& controller, const std::string& components = "",
               const std::string& children = "");
    void Step(int frames = 1) { _world->Step(frames); }
    World& GetWorld() { return _world->GetWorld(); }
    SceneObject& Object() const;
    Animator& Anim() const;
    std::vector<std::string>& Calls() const;

private:
    std::unique_ptr<TestWorld> _world;
};

// A controller of one layer "Base", given its parameters, clips and states as JSON text.
std::string Controller(const std::string& parameters, const std::string& clips, const std::string& states,
                       const std::string& anyState = "[]");

}  // namespace holdout::test
