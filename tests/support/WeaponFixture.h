#pragma once

// Helpers for the weapon tests: a stand-in for the weapon rig that records the hits its guns report,
// small gun controllers, and a test world holding one gun under such a rig.
//
// The gun world's scene: "Rig" (a RecordingRig) with the child "Rig/Gun" (an Animator on the controller
// "TestGun" and the Gun_Controller), whose children are the gun's effect objects, each referred to by
// the gun field of the same purpose: Flash1, Flash2, Heat, Light (inactive, with a Light), Smoke (a
// ParticleSystem), Shells, Crosshair, Collimator, Grenade, Slot (a GrenadeSlot with 3 grenades),
// Launcher, Icon1 and Icon2. With switches, a "Debug" object carries the DebugManager and its variables.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/weapon/GunRig.h"
#include "tests/support/TestWorld.h"

namespace holdout {
class Animator;
class Gun_Controller;
class SceneObject;
}  // namespace holdout

namespace holdout::test {

// Level data: {"class": "RecordingRig"} on the object whose children are the guns.
class RecordingRig : public GunRig {
public:
    struct Hit {
        float damage;
        double time;
        std::uint64_t frame;
    };

    void HitATarget(float damage) override;

    std::vector<Hit> hits;
};

// Registers RecordingRig (and every platform and game class) once per test process.
void RegisterWeaponFixture();

// The gun's 24 bool parameters, as the entries of a controller's "parameters" list (without brackets).
std::string GunParametersJson();

// Controllers with the 24 parameters and a layer 1 for the alternate mode:
//   Bare   no clips: nothing calls back, tests call the events themselves.
//   Cycle  short clips: a draw (0.05 s, ends with DisableSelectAnim); automatic fire (loops every 0.1 s:
//          a shot and a counter event at 0, a counter event at 0.05); single fire (0.2 s: counter and
//          shot at 0, AltFireToIdle at the end); reload (0.3 s: AddAmmo at 0.2, ReloadToIdle at the end);
//          dry fire (0.1 s, ends with DryFireToIdle).
//   Shells the same, but reloading shell by shell: an opening clip (0.1 s, ends with PlayReloadLoop),
//          a loop (one AddShotgunAmmo every 0.1 s) and a closing clip (0.1 s, ends with EndReloadToIdle).
std::string BareGunController();
std::string CycleGunController();
std::string ShellGunController();

// Calls the animation event `method` on `component`, through the registry, as a clip event would.
void CallAnimationEvent(Component& component, std::string_view method);

// What the gun world holds, set in a chain: GunSetup().Ammo(4, 10).Controller(CycleGunController()).
struct GunSetup {
    GunSetup& Controller(std::string text) {
        controller = std::move(text);
        return *this;
    }
    GunSetup& Ammo(int quantity, int reserve) {
        ammoQuantity = quantity;
        ammoReserve = reserve;
        return *this;
    }
    // More Gun_Controller fields, as JSON members: R"("singleFireWeapon": true, "damage": 25)".
    GunSetup& Fields(std::string members) {
        fields = std::move(members);
        return *this;
    }
    // Testing switches A (manual reload) and C (magazine set to the reserve), with a debug manager.
    GunSetup& Switches(bool a, bool c) {
        switchA = a;
        switchC = c;
        withSwitches = true;
        return *this;
    }

    std::string controller = BareGunController();
    int ammoQuantity = 30;
    int ammoReserve = 0;
    std::string fields;
    bool withSwitches = false;
    bool switchA = false;
    bool switchC = false;
};

class GunWorld {
public:
    explicit GunWorld(const GunSetup& setup);

    World& GetWorld() { return _world.GetWorld(); }
    Gun_Controller& Gun();
    RecordingRig& Rig();
    Animator& GunAnimator();
    // The gun's child object of that name.
    SceneObject& Part(std::string_view name);
    bool Parameter(std::string_view name);

    void Step(int frames = 1) { _world.Step(frames); }
    // Steps until `done` holds after a frame; false if it did not within maxFrames.
    bool StepUntil(const std::function<bool()>& done, int maxFrames);

private:
    TestWorld _world;
};

}  // namespace holdout::test
