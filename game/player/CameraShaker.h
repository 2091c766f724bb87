#pragma once

// Jolts the object that carries it (a part of the view) when the player is hit. One shake at a time:
// a request while a shake runs is dropped. Each frame of a shake the object's local x and y are set to
// magnitude x countdown x a draw of -1 or 0 each (so the jolt only ever goes toward negative x and y
// and shrinks linearly to nothing over the duration), z stays; at the end the object is put back
// exactly where it was. The x and y are written as plain offsets, so the object rests at local x = 0
// and y = 0.
//
// Level data: none.

#include "game/flow/SingletonBaseClass.h"
#include "platform/core/Sequence.h"

namespace holdout {

class Registry;

class CameraShaker : public SingletonBaseClass<CameraShaker> {
public:
    static void Register(Registry& registry);

    // A shake of `duration` seconds whose largest displacement is magnitude x duration; its first step
    // runs inside this call.
    void Shake(float duration, float magnitude);

private:
    Sequence ActualShake(float duration, float magnitude);

    bool isRunning = false;
};

}  // namespace holdout
