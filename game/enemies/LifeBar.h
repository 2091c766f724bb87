#pragma once

// Shows one shootable's life as the fill of an image. It has no per-frame update: the bar changes only
// when UpdateLife is called (bind it to the shootable's damage event, and to its death events for the
// bar to empty on a kill).
//
// Level data: "Shootable" (ShootableParent), "Filler" (Image). Listener: UpdateLife.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace holdout {

class Image;
class Registry;
class ShootableParent;

class LifeBar : public Component {
public:
    static void Register(Registry& registry);

    // The fill becomes the shootable's life ratio.
    void UpdateLife();

    Handle<ShootableParent> Shootable;
    Handle<Image> Filler;
};

}  // namespace holdout
