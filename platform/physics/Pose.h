#pragma once

// Internal to the physics: a world pose (or a pose relative to a rigid body) as the physics last saw
// it, to find what moved.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Transform.h"

namespace holdout {

struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};

    static Pose World(const Transform& transform) {
        return Pose{transform.GetPosition(), transform.GetRotation(), transform.GetLossyScale()};
    }
    // This pose seen from `frame` (its scale stays as it is).
    Pose RelativeTo(const Pose& frame) const {
        const glm::quat inverse = glm::inverse(frame.rotation);
        return Pose{inverse * (position - frame.position), glm::normalize(inverse * rotation), scale};
    }
    // Where a local offset of this pose's object lies, scaled by the pose's scale.
    glm::vec3 Apply(const glm::vec3& local) const { return position + rotation * (scale * local); }

    friend bool operator==(const Pose&, const Pose&) = default;
};

}  // namespace holdout
