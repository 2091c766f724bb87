#pragma once

// What a gun needs of the weapon rig it sits under: somewhere to report each landed shot. The rig's
// component (the WeaponManager) derives from this and sits on the guns' parent object; each gun finds
// it there on its first frame.

#include "platform/core/Component.h"

namespace holdout {

class GunRig : public Component {
public:
    // One landed shot with the gun's damage at that moment.
    virtual void HitATarget(float damage) = 0;
};

}  // namespace holdout
