/*
 * Makes the enemies classes known to the registry by calling each one's own Register, where the
 * class states its name, level data fields and listeners. The calls run in the order written, on
 * the one registry passed in. A new class needs both its include and a call here, placed after the
 * call for its base class.
 */
#include "game/enemies/EnemiesClasses.h"

#include "game/enemies/Barriers.h"
#include "game/enemies/EnemiesManager.h"
#include "game/enemies/EnvSpawner.h"
#include "game/enemies/EnvironementSpecialRotate.h"
#include "game/enemies/EnvironmentSpecial.h"
#include "game/enemies/EnvironmentSpecial2.h"
#include "game/enemies/ExplosionCollider.h"
#include "game/enemies/ExplosiveBarrel.h"
#include "game/enemies/LifeBar.h"
#include "game/enemies/Rotator.h"
#include "game/enemies/ShootableParent.h"
#include "game/enemies/Zombie.h"
#include "game/enemies/ZombieAnimationTrigger.h"
#include "game/enemies/ZombieSkin.h"
#include "game/enemies/ZombieTarget.h"
#include "game/enemies/ZombieTargets.h"
#include "game/enemies/ZombiesSpawner.h"

namespace holdout {

void RegisterEnemiesClasses(Registry& registry) {
    ShootableParent::Register(registry);
    LifeBar::Register(registry);
    ZombieTarget::Register(registry);
    ZombieTargets::Register(registry);
    EnemiesManager::Register(registry);
    Zombie::Register(registry);
    ZombieSkin::Register(registry);
    ZombieAnimationTrigger::Register(registry);
    ExplosiveBarrel::Register(registry);
    ExplosionCollider::Register(registry);
    // Arena dressing and the spawner.
    EnvSpawner::Register(registry);
    // From here to Barriers each class derives directly from Component, so the order among these
    // calls is free.
    EnvironmentSpecial::Register(registry);
    EnvironmentSpecial2::Register(registry);
    EnvironementSpecialRotate::Register(registry);
    Rotator::Register(registry);
    Barriers::Register(registry);
    ZombiesSpawner::Register(registry);
}

}  // namespace holdout
