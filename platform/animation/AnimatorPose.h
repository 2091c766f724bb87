#pragma once

// The pose an animator writes: for every property its controller's curves animate (a local position,
// rotation or scale of the animator's object or of a descendant), the rest value it started from and
// the value blended from the layers' playing clips this frame. Only properties that a playing clip
// touched are written. No allocation once bound.

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/animation/AnimatorController.h"
#include "platform/core/Handle.h"

namespace holdout {

class SceneObject;

class AnimatorPose {
public:
    // Finds the animated objects from `owner` and takes their present values as the rest pose. A path
    // that leads nowhere logs a warning and its curves move nothing.
    void Bind(const AnimatorController& controller, SceneObject& owner);
    bool IsEmpty() const { return _targets.empty(); }

    // A frame: Begin, then per layer BeginLayer, AddClip for each playing clip, EndLayer; then Write.
    void Begin();
    void BeginLayer();
    // Adds a clip's curves at a time into the state (wrapped for a looping clip, held at the end
    // otherwise), with a share of the layer (1, or the source's and target's shares in a transition).
    void AddClip(const AnimationClip& clip, double time, float share);
    // Lays the layer's result over the layers below with the layer's weight.
    void EndLayer(float weight);
    void Write();
    // The pose of one clip alone at full weight, written straight to the objects: to the bit what
    // Begin, one layer of that clip alone, EndLayer(1) and Write give, without the passes over every
    // property that blending needs.
    void WriteClip(const AnimationClip& clip, double time);

    // Fetches the lines the next WriteClip or Write will read into the cache ahead of time: first the
    // per-property data, then (once that is in) the animated objects' poses that a clip writes. Reads
    // nothing a frame could have freed and changes nothing.
    void PrefetchData(bool blending) const;
    void PrefetchTargets(const AnimationClip& clip) const;

private:
    // What WriteClip reads of a property: the animated object and its rest value. Kept apart from the
    // blend's scratch so that a frame of one clip reads a few lines per animator.
    struct Target {
        Handle<SceneObject> object;
        // The rest rotation (x, y, z, w) for a rotation, the rest position or scale in x, y, z otherwise.
        glm::vec4 rest{0.0f, 0.0f, 0.0f, 1.0f};

        glm::quat RestRotation() const { return glm::quat(rest.w, rest.x, rest.y, rest.z); }
        glm::vec3 RestVector() const { return glm::vec3(rest); }
    };
    // A property's state while layers and transitions are blended.
    struct Blend {
        CurveProperty property = CurveProperty::Position;
        bool written = false;
        // The sum of the layer's shares.
        float shares = 0.0f;
        // The value so far (the layers below), and the layer's weighted sum.
        glm::vec3 vector{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 sumVector{0.0f};
        glm::quat sumRotation{0.0f, 0.0f, 0.0f, 0.0f};
    };

    // Both per binding of the controller.
    std::vector<Target> _targets;
    std::vector<Blend> _blends;
    // Properties the present layer touched; capacity for all of them is reserved at Bind.
    std::vector<int> _touched;
};

}  // namespace holdout
