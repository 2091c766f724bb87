/*
 * Builds the scene and controller JSON for animation tests, runs it in a TestWorld and logs the
 * calls that reach a component on the object. The fixture's constructor registers the classes,
 * which has to happen before Start loads a scene naming them. Start replaces the world, and the
 * accessors look the object and its components up again on each call, so references taken before a
 * second Start dangle.
 */
#include "tests/platform/animation/AnimationTestSupport.h"

#include <fmt/format.h>

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace holdout::test {

void ClipEventLog::Register() {
    // Runs once per process, although the fixture's constructor calls this for each test.
    static const bool registered = [] {
        Registry::Get()
            .Add<ClipEventLog>("ClipEventLog")
            .Field<&ClipEventLog::Hooks>("Hooks")
            .AnimationEvent<&ClipEventLog::Ping>("Ping")
            .AnimationEvent<&ClipEventLog::Pong>("Pong")
            .AnimationEvent<&ClipEventLog::Count>("Count")
            .AnimationEvent<&ClipEventLog::Scale>("Scale")
            .AnimationEvent<&ClipEventLog::Say>("Say")
            .AnimationEvent<&ClipEventLog::Stop>("Stop");
        return true;
    }();
    (void)registered;
}

void ClipEventLog::Scale(float value) {
    Note(fmt::format("Scale({})", value));
}

void ClipEventLog::Stop() {
    Note("Stop");
    Object().GetComponent<Animator>()->SetEnabled(false);
}

void ClipEventLog::OnFrame() {
    if (Hooks) Note("OnFrame");
}

void ClipEventLog::OnLateFrame() {
    if (Hooks) Note("OnLateFrame");
}

void ClipEventLog::Note(const std::string& what) {
    Calls.push_back(what + "@" + std::to_string(GetTime().frameCount));
}

AnimationTest::AnimationTest() {
    RegisterAllClasses();
    ClipEventLog::Register();
}

void AnimationTest::Start(const std::string& controller, const std::string& components,
                          const std::string& children) {
    // Doubled braces are fmt's escape for literal ones. Extra components go in front of the
    // Animator; with none given it is component 0, the index that the load error tests expect.
    const std::string scene = fmt::format(R"({{"objects": [{{"name": "A", "components": [{}
        {{"class": "Animator", "Controller": "C"}}, {{"class": "ClipEventLog"}}], "children": [{}]}}]}})",
                                          components, children);
    WorldSettings settings;
    settings.fixedStep = AnimationStep;
    // The new world is built before the assignment destroys the previous one, so for a moment both
    // exist.
    _world = std::make_unique<TestWorld>(
        TestWorld::Files{{"scenes/main.json", scene}, {"animation/C.json", controller}}, settings);
    _world->Start();
}

SceneObject& AnimationTest::Object() const {
    return *_world->GetWorld().FindObject("A");
}

Animator& AnimationTest::Anim() const {
    return *Object().GetComponent<Animator>();
}

std::vector<std::string>& AnimationTest::Calls() const {
    return Object().GetComponent<ClipEventLog>()->Calls;
}

std::string Controller(const std::string& parameters, const std::string& clips, const std::string& states,
                       const std::string& anyState) {
    return fmt::format(
        R"({{"parameters": {}, "clips": {}, "layers": [{{"name": "Base", "states": {}, "anyState": {}}}]}})",
        parameters, clips, states, anyState);
}

}  // namespace holdout::test
