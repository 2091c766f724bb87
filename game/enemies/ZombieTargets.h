#pragma once

// The level's places in front of the player: each child of TargetsContainer carries a ZombieTarget,
// and its index is its position among those children. The first AttackingPositions places are attack
// places, the rest waiting places. Zombies ask for the first free one.
//
// Level data: "AttackingPositions" (int, at most the number of places), "TargetsContainer" (object).

#include "game/flow/SingletonBaseClass.h"
#include "platform/core/Handle.h"

namespace holdout {

class Registry;
class SceneObject;
class ZombieTarget;

class ZombieTargets : public SingletonBaseClass<ZombieTargets> {
public:
    static void Register(Registry& registry);

    // The first free place in index order, or nullptr when every place is held or there are none.
    ZombieTarget* GetTarget() const;

    int AttackingPositions = 0;
    Handle<SceneObject> TargetsContainer;
};

}  // namespace holdout
