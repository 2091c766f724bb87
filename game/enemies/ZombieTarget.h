#pragma once

// One place in front of the player that a zombie walks to. The zombie standing on it writes itself
// into Occupied when it arrives and the place is free again once that zombie is gone.
//
// Level data: none (Occupied is run-time state).

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace holdout {

class Registry;
class SceneObject;

class ZombieTarget : public Component {
public:
    static void Register(Registry& registry);

    // Whether a live zombie holds the place; a destroyed holder counts as none.
    bool IsOccupied() const { return Occupied.IsAlive(); }
    // The place's index among the children of its container.
    int GetIndex() const;

    // Run-time state only, written by the zombies; level data leaves it empty.
    Handle<SceneObject> Occupied;
};

}  // namespace holdout
