#pragma once

// A muzzle flash mesh (see MuzzleFlashFlicker) that turns to an angle from 359 down to 1 degree (the draw is
// made with the bounds 359 and 0, in that order) each active frame.

#include "game/weapon/MuzzleFlashFlicker.h"

namespace holdout {

class Registry;

class MuzzzleFlash2 : public MuzzleFlashFlicker {
public:
    static void Register(Registry& registry);

    MuzzzleFlash2() : MuzzleFlashFlicker(359, 0) {}
};

}  // namespace holdout
