#pragma once

// A muzzle flash mesh: hides its own object on its first frame; whenever something shows it again, it
// switches its renderer on and turns itself to a random angle about its vertical axis every frame, and
// flickers the renderer (see Flicker). MuzzzleFlash1 and MuzzzleFlash2 differ only in how they draw the
// angle.

#include "game/weapon/Flicker.h"
#include "platform/core/Handle.h"

namespace holdout {

class Renderer;

class MuzzleFlashFlicker : public Flicker {
public:
    void OnFirstFrame() override;
    void OnFrame() override;

protected:
    // The angle is an integer draw with these bounds, in this order (the first included, the last not).
    MuzzleFlashFlicker(int angleFrom, int angleTo) : _angleFrom(angleFrom), _angleTo(angleTo) {}

    Component* Flickered() const override;

private:
    Handle<Renderer> muzzleflash;
    int _angleFrom;
    int _angleTo;
};

}  // namespace holdout
