#include "platform/animation/AnimationSystem.h"

#include <cassert>

#include "platform/animation/Animator.h"
#include "platform/core/World.h"

namespace holdout {

namespace {

// How many animators ahead of the one evaluated each step of the prefetch runs.
constexpr std::size_t ObjectAhead = 12;
constexpr std::size_t StateAhead = 8;
constexpr std::size_t TargetsAhead = 4;

}  // namespace

void AnimationSystem::AfterFrame() {
    const float deltaTime = _world.GetTime().deltaTime;
    const std::size_t count = _animators.size();
    // The animators' data lies scattered over the heap: each is fetched in steps a few animators ahead
    // of its evaluation, each step reading what the one before fetched, so that the evaluations find it
    // in the cache. An entry read ahead is a listed, living animator (a removed one reads as empty).
    for (std::size_t i = 0; i < count; ++i) {
        if (i + ObjectAhead < count && _animators[i + ObjectAhead])
            _animators[i + ObjectAhead]->PrefetchObject();
        if (i + StateAhead < count && _animators[i + StateAhead]) _animators[i + StateAhead]->PrefetchState();
        if (i + TargetsAhead < count && _animators[i + TargetsAhead])
            _animators[i + TargetsAhead]->PrefetchTargets();
        if (Animator* animator = _animators[i]) animator->Evaluate(deltaTime);
    }
    if (!_holes) return;
    _holes = false;
    std::size_t kept = 0;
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
