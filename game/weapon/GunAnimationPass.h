#pragma once

// The gun's animation pass: copies the gun's request flags onto the bool parameters of its controller.
//
// The pass tests the flags in a fixed block order (EmptyReload, Idle, Move, Reload, Fire, FastMove,
// ZoomIdle, ZoomFire, ZoomMove, MeleeAttack, Crouch, ZoomCrouch, Jump, GrenadeThrow, Select, PutAway,
// DryFire, AlternateTo, AlternateFrom, AltToAndFrom, ReloadLoop, EndReload, AltFire, AltZoomFire). For
// each flag that is true its block sets some parameters true and others false; a parameter keeps the
// last value written, so a later block wins for every parameter that an earlier one wrote too. A flag
// that is false writes nothing, and with every flag false the controller is left as it was.
//
// Instead of writing block by block (up to 214 writes), the pass folds the blocks into one final value
// per parameter and writes every parameter that some block touched exactly once, through ids resolved
// when the gun starts. The controller ends the pass exactly as the block-by-block writes would leave it.

#include <array>

#include "game/weapon/GunFlag.h"

namespace holdout {

class Animator;

class GunAnimationPass {
public:
    // The object changes that blocks ask for besides their parameters.
    struct Changes {
        bool hideCollimator = false;   // the Move block
        bool showGrenadeSlot = false;  // the Select block
    };

    // Takes the parameter ids of the animator's controller. A parameter the controller lacks is
    // reported once, here, and never written.
    void Resolve(const Animator& animator);

    // Runs the pass for the flags that are true. Resolve must have been called with this animator.
    Changes Run(GunFlags flags, Animator& animator) const;

private:
    std::array<int, GunFlagCount> _ids{};
    GunFlags _present = 0;
};

}  // namespace holdout
