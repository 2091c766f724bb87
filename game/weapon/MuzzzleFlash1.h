#pragma once

// A muzzle flash mesh (see MuzzleFlashFlicker) that turns to an angle from 0 to 358 degrees each active
// frame.

#include "game/weapon/MuzzleFlashFlicker.h"

namespace holdout {

class Registry;

class MuzzzleFlash1 : public MuzzleFlashFlicker {
public:
    static void Register(Registry& registry);

    MuzzzleFlash1() : MuzzleFlashFlicker(0, 359) {}
};

}  // namespace holdout
