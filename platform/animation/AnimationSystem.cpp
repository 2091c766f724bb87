/*
 * Keeps a list of running animators, in which each animator stores its own position so that it can
 * be removed without a search. The pass evaluates them and then closes the gaps that removals
 * left.
 */
#include "platform/animation/AnimationSystem.h"

#include <cassert>

#include "platform/animation/Animator.h"
#include "platform/core/World.h"

namespace holdout {

void AnimationSystem::AfterFrame() {
    const float deltaTime = _world.GetTime().deltaTime;
    const std::size_t count = _animators.size();
    // Goes by index, as an animator added by an event may make the vector move its storage.
    for (std::size_t i = 0; i < count; ++i) {
        if (Animator* animator = _animators[i]) animator->Evaluate(deltaTime);
    }
    if (!_holes) return;
    _holes = false;
    std::size_t kept = 0;
    // Moves entries down in place and keeps their order: A, empty, C becomes A, C, and C's stored
    // index changes from 2 to 1. Writing never gets ahead of reading.
    for (Animator* animator : _animators) {
        if (!animator) continue;
        animator->_systemIndex = static_cast<std::uint32_t>(kept);
        _animators[kept++] = animator;
    }
    _animators.resize(kept);
}

void AnimationSystem::Add(Animator& animator) {
    assert(animator._systemIndex == Animator::NotListed && "an animator started running twice");
    animator._systemIndex = static_cast<std::uint32_t>(_animators.size());
    _animators.push_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
    if (animator._systemIndex == Animator::NotListed) return;
    assert(_animators[animator._systemIndex] == &animator && "animation list out of step");
    _animators[animator._systemIndex] = nullptr;
    animator._systemIndex = Animator::NotListed;
    _holes = true;
}

}  // namespace holdout
