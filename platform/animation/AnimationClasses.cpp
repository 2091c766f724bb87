/*
 * Registers the animator class and adds a factory that builds an animation system for the world it
 * is given.
 */
#include "platform/animation/AnimationClasses.h"

#include <memory>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"

namespace holdout {

void RegisterAnimationClasses(Registry& registry) {
    Animator::Register(registry);
    WorldSystem::AddKind([](World& world) { return std::make_unique<AnimationSystem>(world); });
}

}  // namespace holdout
