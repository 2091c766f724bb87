/*
 * Generates a scene with one fully wired gun under a recording rig, and the animator controllers
 * that drive its firing and reload cycles. The controllers share clips and states and differ in
 * the reload part, which is passed in as JSON pieces. GunWorld registers the classes, builds the
 * files from a GunSetup and starts the scene; tests then step frames and read the gun, its parts
 * and its animator parameters. Clip events name the methods to call on the gun, so clip times
 * decide when ammunition changes.
 */
#include "tests/support/WeaponFixture.h"

#include <fmt/format.h>

#include <stdexcept>

#include "game/weapon/GunFlag.h"
#include "game/weapon/Gun_Controller.h"
#include "platform/animation/Animator.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"

namespace holdout::test {

namespace {

// Short clips shared by the cycle controllers; the reload differs.
constexpr const char* CommonClips = R"(
    {"name": "Draw", "length": 0.05, "events": [{"time": 0.05, "method": "DisableSelectAnim"}]},
    {"name": "Fire", "length": 0.1, "loop": true, "events": [
        {"time": 0, "method": "AddSingleFireEffects"}, {"time": 0, "method": "AutoFireAmmoCounter"},
        {"time": 0.05, "method": "AutoFireAmmoCounter"}]},
    {"name": "AltFire", "length": 0.2, "events": [
        {"time": 0, "method": "SingleFireAmmoCounter"}, {"time": 0, "method": "AddSingleFireEffects"},
        {"time": 0.2, "method": "AltFireToIdle"}]},
    {"name": "DryFire", "length": 0.1, "events": [{"time": 0.1, "method": "DryFireToIdle"}]})";

constexpr const char* CommonStates = R"(
    {"name": "Draw", "clip": "Draw", "transitions": [{"to": "Idle", "exitTime": 1}]},
    {"name": "Idle", "transitions": [
        {"to": "Fire", "conditions": [{"parameter": "Fire", "mode": "true"}]},
        {"to": "AltFire", "conditions": [{"parameter": "AltFire", "mode": "true"}]}]},
    {"name": "Fire", "clip": "Fire", "transitions": [{"to": "Idle", "conditions": [{"parameter": "Fire", "mode": "false"}]}]},
    {"name": "AltFire", "clip": "AltFire", "transitions": [{"to": "Idle", "exitTime": 1}]},
    {"name": "DryFire", "clip": "DryFire", "transitions": [{"to": "Idle", "exitTime": 1}]})";

// The layer has weight 0 and a single state without a clip, so it exists for code that addresses
// it but adds no motion.
constexpr const char* AlternateLayer = R"({"name": "Alternate", "weight": 0, "states": [{"name": "Rest"}]})";

// The reload clips and states are comma-separated lists without an outer comma, so a reload can
// consist of one state or several. The last argument must name one of those states, since it
// becomes the target of the EmptyReload transition.
std::string CycleController(std::string_view reloadClips, std::string_view reloadStates,
                            std::string_view reloadState) {
    // Doubled braces come out as single ones in the JSON, and a plain pair is replaced by the next
    // argument. The inserted pieces are not formatted again, so they keep ordinary single braces.
    return fmt::format(R"({{"parameters": [{}],
        "clips": [{}, {}],
        "layers": [{{"name": "Base", "default": "Draw",
            "anyState": [
                {{"to": "{}", "conditions": [{{"parameter": "EmptyReload", "mode": "true"}}], "toSelf": false}},
                {{"to": "DryFire", "conditions": [{{"parameter": "DryFire", "mode": "true"}}], "toSelf": false}}],
            "states": [{}, {}]}}, {}]}})",
                       GunParametersJson(), CommonClips, reloadClips, reloadState, CommonStates, reloadStates,
                       AlternateLayer);
}

std::string SwitchesAsset(bool a, bool c) {
    // The formatter writes a bool as true or false, which is also how JSON spells it. Feature B is
    // not given a value here.
    return fmt::format(
        R"({{"class": "DebugVariablesSO", "DEBUG_TestFeatureADefault": {}, "DEBUG_TestFeatureCDefault": {}}})",
        a, c);
}

// References are paths from the root, so the names of the children have to agree with the fields
// of Gun_Controller above them. The rig is the gun's parent and carries the component that records
// hits.
std::string GunSceneJson(const GunSetup& setup) {
    // The text starts with its own comma because it is appended after the Rig object; without
    // switches the empty text leaves the array valid.
    const std::string debug =
        setup.withSwitches
            ? R"(, {"name": "Debug", "components": [{"class": "DebugManager", "SODebugVariables": "Switches"}]})"
            : "";
    return fmt::format(R"({{"objects": [
        {{"name": "Rig", "components": [{{"class": "RecordingRig"}}], "children": [
            {{"name": "Gun", "rotation": [0, 180, 0], "components": [
                {{"class": "Animator", "Controller": "TestGun"}},
                {{"class": "Gun_Controller", "animator": "Rig/Gun", "AmmoQuantity": {}, "AmmoReserve": {}{}{},
                  "MuzzleFlash1": "Rig/Gun/Flash1", "MuzzleFlash2": "Rig/Gun/Flash2",
                  "heatDistortion": "Rig/Gun/Heat", "MuzzleFlashLight": "Rig/Gun/Light",
                  "Smoke": "Rig/Gun/Smoke", "ShellEjecting": "Rig/Gun/Shells", "Crosshair": "Rig/Gun/Crosshair",
                  "Collimator": "Rig/Gun/Collimator", "Grenade": "Rig/Gun/Grenade", "GrenadeSlot": "Rig/Gun/Slot",
                  "Projectile": "Rig/Gun/Launcher", "AmmoIcon1": "Rig/Gun/Icon1", "AmmoIcon2": "Rig/Gun/Icon2"}}],
              "children": [
                {{"name": "Flash1", "active": false}}, {{"name": "Flash2", "active": false}},
                {{"name": "Heat", "active": false}},
                {{"name": "Light", "active": false, "components": [{{"class": "Light"}}]}},
                {{"name": "Smoke", "components": [{{"class": "ParticleSystem"}}]}},
                {{"name": "Shells"}}, {{"name": "Crosshair"}}, {{"name": "Collimator"}}, {{"name": "Grenade"}},
                {{"name": "Slot", "components": [{{"class": "GrenadeSlot", "grenadeQuantity": 3}}]}},
                {{"name": "Launcher"}}, {{"name": "Icon1", "active": false}}, {{"name": "Icon2"}}]}}]}}{}]}})",
                       setup.ammoQuantity, setup.ammoReserve, setup.fields.empty() ? "" : ", ", setup.fields,
                       debug);
}

// The file names are tied to the scene: Controller "TestGun" is animation/TestGun.json, and
// SODebugVariables "Switches" is assets/Switches.json.
TestWorld::Files GunFiles(const GunSetup& setup) {
    TestWorld::Files files{{"scenes/main.json", GunSceneJson(setup)},
                           {"animation/TestGun.json", setup.controller}};
    // The asset is written under the same condition as the object that refers to it, so neither
    // appears alone.
    if (setup.withSwitches) files["assets/Switches.json"] = SwitchesAsset(setup.switchA, setup.switchC);
    return files;
}

}  // namespace

void RecordingRig::HitATarget(float damage) {
    // Time and frame are stored with the damage, so a test can check when a shot landed as well as
    // how hard.
    hits.push_back(Hit{damage, GetTime().time, GetTime().frameCount});
}

void RegisterWeaponFixture() {
    static const bool registered = [] {
        RegisterAllClasses();
        // The rig class is known only to the tests, so it is added after the platform and game
        // classes. A second registration is prevented by the static.
        Registry::Get().Add<RecordingRig>("RecordingRig");
        return true;
    }();
    (void)registered;
}

std::string GunParametersJson() {
    std::string json;
    // The names come from the game's own flag table, so a flag added there appears in every test
    // controller without a change here. This relies on the flags being numbered from 0 without
    // gaps.
    for (int i = 0; i < GunFlagCount; ++i) {
        if (i > 0) json += ", ";
        json += fmt::format(R"({{"name": "{}", "type": "bool"}})", GunParameterName(static_cast<GunFlag>(i)));
    }
    return json;
}

// With one state and no transitions, parameters can be set and read without any clip event
// changing the gun.
std::string BareGunController() {
    return fmt::format(
        R"({{"parameters": [{}], "layers": [{{"name": "Base", "states": [{{"name": "Still"}}]}}, {}]}})",
        GunParametersJson(), AlternateLayer);
}

// A whole magazine at once: AddAmmo is called at 0.2 seconds and ReloadToIdle at 0.3, the end of
// the clip. The state also waits for EmptyReload to be false, since the any-state transition would
// otherwise lead straight back into the reload.
std::string CycleGunController() {
    return CycleController(
        R"({"name": "Reload", "length": 0.3, "events": [
            {"time": 0.2, "method": "AddAmmo"}, {"time": 0.3, "method": "ReloadToIdle"}]})",
        R"({"name": "Reload", "clip": "Reload", "transitions": [
            {"to": "Idle", "exitTime": 1, "conditions": [{"parameter": "EmptyReload", "mode": "false"}]}]})",
        "Reload");
}

// Three steps replace the single reload. The opening calls PlayReloadLoop at 0.1 seconds, and
// ReloadLoop then admits the looping state. Each pass of that loop calls AddShotgunAmmo once, at
// 0.05 of its 0.1 seconds, until EndReload is true. The closing calls EndReloadToIdle at its end
// and returns to Idle only when EndReload is false again.
std::string ShellGunController() {
    return CycleController(
        R"({"name": "ReloadOpen", "length": 0.1, "events": [{"time": 0.1, "method": "PlayReloadLoop"}]},
           {"name": "ReloadShell", "length": 0.1, "loop": true, "events": [{"time": 0.05, "method": "AddShotgunAmmo"}]},
           {"name": "ReloadClose", "length": 0.1, "events": [{"time": 0.1, "method": "EndReloadToIdle"}]})",
        R"({"name": "ReloadOpen", "clip": "ReloadOpen", "transitions": [
               {"to": "ReloadShell", "conditions": [{"parameter": "ReloadLoop", "mode": "true"}]}]},
           {"name": "ReloadShell", "clip": "ReloadShell", "transitions": [
               {"to": "ReloadClose", "conditions": [{"parameter": "EndReload", "mode": "true"}]}]},
           {"name": "ReloadClose", "clip": "ReloadClose", "transitions": [
               {"to": "Idle", "exitTime": 1, "conditions": [{"parameter": "EndReload", "mode": "false"}]}]})",
        "ReloadOpen");
}

// Calls the method through the same registered table that clip events are looked up in, so a test
// can trigger one without playing a clip. A name that is not registered throws. The call passes no
// argument.
void CallAnimationEvent(Component& component, std::string_view method) {
    const MethodInfo* info = component.Class().FindAnimationEvent(method);
    if (!info) throw std::invalid_argument("no animation event " + std::string(method));
    info->call(component, nullptr);
}

// The comma operator registers the classes before the files are built and the world is
// constructed, which a call in the constructor body would be too late to do.
GunWorld::GunWorld(const GunSetup& setup) : _world((RegisterWeaponFixture(), GunFiles(setup))) {
    _world.Start();
}

Gun_Controller& GunWorld::Gun() {
    // An empty name stands for the gun itself. The generated scene always gives it this component,
    // so the result is not checked.
    return *Part("").GetComponent<Gun_Controller>();
}

RecordingRig& GunWorld::Rig() {
    return *GetWorld().FindObject("Rig")->GetComponent<RecordingRig>();
}

Animator& GunWorld::GunAnimator() {
    return *Part("").GetComponent<Animator>();
}

SceneObject& GunWorld::Part(std::string_view name) {
    SceneObject* gun = GetWorld().FindObject("Rig/Gun");
    // Names are looked up from the gun, so "Flash1" means Rig/Gun/Flash1. Parts that start
    // inactive, such as Icon1, are addressed in the same way.
    SceneObject* part = name.empty() ? gun : gun->Find(name);
    if (!part) throw std::invalid_argument("no gun part " + std::string(name));
    return *part;
}

bool GunWorld::Parameter(std::string_view name) {
    return GunAnimator().GetBool(name);
}

// The condition is tested after each frame, never before the first, so at least one frame runs
// even if it already holds. If it becomes true on the second frame, exactly two frames have run. A
// limit of 0 returns false without calling it.
bool GunWorld::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        _world.Step();
        if (done()) return true;
    }
    return false;
}

}  // namespace holdout::test
