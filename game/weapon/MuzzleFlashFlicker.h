#pragma once

// A muzzle flash mesh: hides its own object on its first frame; whenever something shows it again, it
// switches its renderer on, turns itself to a random angle about its vertical axis every frame, and
// flickers the renderer with one more independent toggle timer per active frame (see FlickerTimers).
// MuzzzleFlash1 and MuzzzleFlash2 differ only in how they draw the angle.

#include "game/weapon/FlickerTimers.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace holdout {

class Renderer;

class MuzzleFlashFlicker : public Component {
public:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDisable() override;

    // Shortest and longest wait between two toggles, in seconds.
    float minWaitTime = 0.0f;
    float maxWaitTime = 0.0f;

protected:
    // The angle is an integer draw with these bounds, in this order (the first included, the last not).
    MuzzleFlashFlicker(int angleFrom, int angleTo) : _angleFrom(angleFrom), _angleTo(angleTo) {}

private:
    Handle<Renderer> muzzleflash;
    FlickerTimers _flickers;
    int _angleFrom;
    int _angleTo;
};

}  // namespace holdout
