#pragma once

// The rig's two poses. In cover the third-person soldier sits at local depth 0.5 and sinks to height
// 0, the first-person weapon holder sits at its cover height turned by 180 degrees, and the view mount
// stands at local z = 1. Standing, the soldier is moved 200 units back out of the view, the holder sits
// at its standing height facing forward, and the view mount slides back to z = 0. A level starts in
// cover. Each frame the view mount covers frame time x CoverSpeed x 0.5 of what is left to its target
// (keep that below 1), and a soldier above height 0 in cover loses 5 x frame time of its height; neither
// lands exactly.
//
// TakeCover is ignored while the testing switch C is on; the player's death forces the cover pose,
// puts the weapon holder away for the rest of the level and plays the soldier's death.
//
// Level data: "CoverSpeed", "CoverPosition", "StandPosition" (float), "Soldier" (object),
// "SoldierScript" (ThirdPerson), "WeaponHolder", "View" (objects). Listeners: TakeCover, StandUp.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace holdout {

class Registry;
class SceneObject;
class ThirdPerson;

class CoverManager : public Component {
public:
    static void Register(Registry& registry);

    void OnFirstFrame() override;
    void OnFrame() override;

    // Into cover, unless the testing switch C is on.
    void TakeCover();
    // Up to shoot.
    void StandUp();
    // Into cover whatever the switch says.
    void TakeCoverDeath();
    // The player's death pose.
    void Dead();
    bool IsCover() const { return _cover; }

    float CoverSpeed = 0.0f;
    float CoverPosition = 0.0f;
    float StandPosition = 0.0f;
    Handle<SceneObject> Soldier;
    Handle<ThirdPerson> SoldierScript;
    Handle<SceneObject> WeaponHolder;
    Handle<SceneObject> View;

private:
    // The weapon holder and the soldier in the cover pose, the soldier at `soldierHeight`.
    void CoverPose(float soldierHeight);

    float _zTarget = 0.0f;
    bool _cover = false;
};

}  // namespace holdout
