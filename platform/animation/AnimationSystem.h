#pragma once

// The animation world system: evaluates every running Animator once a frame, after every OnFrame
// (WorldSystem::AfterFrame), in the order the animators started running. What one evaluation does is
// written down in Animator.h. Animators that start running during the pass (an event switched one on)
// are first evaluated in the next frame.

#include <vector>

#include "platform/core/WorldSystem.h"

namespace holdout {

class Animator;

class AnimationSystem : public WorldSystem {
public:
    explicit AnimationSystem(World& world) : _world(world) {}

    FramePhase Phase() const override { return FramePhase::Animation; }
    void AfterFrame() override;

    // Called by animators as they start and stop running.
    void Add(Animator& animator);
    void Remove(Animator& animator);

private:
    World& _world;
    // Removed entries are left empty until the end of the pass.
    std::vector<Animator*> _animators;
    bool _holes = false;
};

}  // namespace holdout
