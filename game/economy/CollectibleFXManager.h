#pragma once

// Hands out flying icons from two fixed pools: the children of CollectiblesContainer (plain icons) and
// of BonusContainer (bonus icons that carry an amount). A launch takes the container's last child and
// moves it to the front, so the last child is always the icon launched longest ago; when every icon is
// still in flight, that oldest one is taken anyway and jumps to the new place.
//
// Every amount a bonus icon carries arrives exactly once: an icon taken again while still in flight
// lands its old amount first, and the currency counter lands every icon in flight before it banks or
// reloads (LandBonuses), as does quitting the application.

#include <glm/vec3.hpp>

#include "game/flow/SingletonBaseClass.h"
#include "platform/core/Handle.h"

namespace holdout {

class CollectibleFX;
class Registry;

class CollectibleFXManager : public SingletonBaseClass<CollectibleFXManager> {
public:
    static void Register(Registry& registry);

    // Launches a bonus icon carrying `value` from the screen point of a world position.
    void TriggerBonus(glm::vec3 worldPosition, int value);
    // Launches a plain icon, with its authored Value, from the screen point of a world position.
    void AddDiamond(glm::vec3 worldPosition);
    // Every bonus icon still in flight arrives now.
    void LandBonuses();

    void OnApplicationQuit() override { LandBonuses(); }

    Handle<SceneObject> CollectiblesContainer;
    Handle<SceneObject> BonusContainer;

private:
    // Takes the pool's oldest icon, makes it the newest, switches it on and places it; nullptr when the
    // pool has no icon.
    static CollectibleFX* Launch(SceneObject* container, glm::vec3 worldPosition);
};

}  // namespace holdout
