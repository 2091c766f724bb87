#include "platform/animation/AnimatorPose.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Prefetch.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace holdout {

namespace {

// A time into a state as a time into its clip: wrapped for a looping clip, held at the end otherwise.
float ClipTime(const AnimationClip& clip, double time) {
    const double length = clip.length;
    return static_cast<float>(clip.loop ? std::fmod(time, length) : std::min(time, length));
}

}  // namespace

void AnimatorPose::Bind(const AnimatorController& controller, SceneObject& owner) {
    const std::size_t count = controller.Bindings().size();
    _targets.assign(count, Target{});
    _blends.assign(count, Blend{});
    _touched.clear();
    _touched.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const CurveBinding& binding = controller.Bindings()[i];
        _blends[i].property = binding.property;
        SceneObject* object = binding.path.empty() ? &owner : owner.Find(binding.path);
        if (!object) {
            Log::Warning("Animator on \"{}\": no object at the curve path \"{}\" of the controller \"{}\"",
                         owner.GetName(), binding.path, controller.Name());
            continue;
        }
        Target& target = _targets[i];
        target.object = object;
        const Transform& transform = object->GetTransform();
        if (binding.property == CurveProperty::Rotation) {
            const glm::quat rest = transform.GetLocalRotation();
            target.rest = glm::vec4(rest.x, rest.y, rest.z, rest.w);
        } else {
            target.rest = glm::vec4(binding.property == CurveProperty::Scale ? transform.GetLocalScale()
                                                                             : transform.GetLocalPosition(),
                                    0.0f);
        }
    }
}

void AnimatorPose::Begin() {
    for (std::size_t i = 0; i < _blends.size(); ++i) {
        Blend& blend = _blends[i];
        if (blend.property == CurveProperty::Rotation)
            blend.rotation = _targets[i].RestRotation();
        else
            blend.vector = _targets[i].RestVector();
        blend.written = false;
    }
}

void AnimatorPose::BeginLayer() {
    _touched.clear();
}

void AnimatorPose::AddClip(const AnimationClip& clip, double time, float share) {
    if (share <= 0.0f || clip.curves.empty()) return;
    const float at = ClipTime(clip, time);
    for (const ClipCurve& curve : clip.curves) {
        Blend& blend = _blends[static_cast<std::size_t>(curve.binding)];
        if (blend.shares == 0.0f) {
            _touched.push_back(curve.binding);
            blend.sumVector = glm::vec3(0.0f);
            blend.sumRotation = glm::quat(0.0f, 0.0f, 0.0f, 0.0f);
        }
        blend.shares += share;
        if (curve.property != CurveProperty::Rotation) {
            blend.sumVector += share * curve.Sample(at);
            continue;
        }
        // Summed on the same side as the value below, so that the blend takes the short way round.
        glm::quat rotation = curve.SampleRotation(at);
        if (glm::dot(rotation, blend.rotation) < 0.0f) rotation = -rotation;
        blend.sumRotation = blend.sumRotation + share * rotation;
    }
}

void AnimatorPose::EndLayer(float weight) {
    for (int index : _touched) {
        Blend& blend = _blends[static_cast<std::size_t>(index)];
        // Shares below 1 (a transition from or to a clip without this curve) leave the rest of the
        // layer's say to the value below.
        const float below = std::max(0.0f, 1.0f - blend.shares);
        blend.shares = 0.0f;
        if (weight <= 0.0f) continue;
        blend.written = true;
        if (blend.property != CurveProperty::Rotation) {
            const glm::vec3 layer = blend.sumVector + below * blend.vector;
            blend.vector += weight * (layer - blend.vector);
            continue;
        }
        const glm::quat layer = glm::normalize(blend.sumRotation + below * blend.rotation);
        // A full weight lays the layer's value over the one below (on its side of the sphere, as the
        // blend would), without the blend's trigonometry.
        if (weight == 1.0f)
            blend.rotation = glm::dot(blend.rotation, layer) < 0.0f ? -layer : layer;
        else
            blend.rotation = glm::slerp(blend.rotation, layer, weight);
    }
    _touched.clear();
}

void AnimatorPose::Write() {
    for (std::size_t i = 0; i < _blends.size(); ++i) {
        const Blend& blend = _blends[i];
        if (!blend.written) continue;
        SceneObject* object = _targets[i].object.Get();
        if (!object) continue;
        Transform& transform = object->GetTransform();
        switch (blend.property) {
            case CurveProperty::Position:
                transform.SetLocalPosition(blend.vector);
                break;
            case CurveProperty::Rotation:
                transform.SetLocalRotation(blend.rotation);
                break;
            case CurveProperty::Scale:
                transform.SetLocalScale(blend.vector);
                break;
        }
    }
}

void AnimatorPose::WriteClip(const AnimationClip& clip, double time) {
    const float at = ClipTime(clip, time);
    // A clip has one curve per property at most, so each curve's value is its property's pose.
    for (const ClipCurve& curve : clip.curves) {
        const Target& target = _targets[static_cast<std::size_t>(curve.binding)];
        SceneObject* object = target.object.Get();
        if (!object) continue;
        Transform& transform = object->GetTransform();
        if (curve.property == CurveProperty::Rotation) {
            // Turned to the rest's side, normalised, and kept on that side, as the blend does.
            const glm::quat rest = target.RestRotation();
            glm::quat rotation = curve.SampleRotation(at);
            if (glm::dot(rotation, rest) < 0.0f) rotation = -rotation;
            rotation = glm::normalize(rotation);
            transform.SetLocalRotation(glm::dot(rest, rotation) < 0.0f ? -rotation : rotation);
            continue;
        }
        // The blend's own sum (the rest moved all the way to the value), which can differ from the value
        // in its last bit.
        const glm::vec3 rest = target.RestVector();
        const glm::vec3 value = rest + (curve.Sample(at) - rest);
        if (curve.property == CurveProperty::Position)
            transform.SetLocalPosition(value);
        else
            transform.SetLocalScale(value);
    }
}

void AnimatorPose::PrefetchData(bool blending) const {
    PrefetchLines(_targets.data(), _targets.size() * sizeof(Target));
    if (blending) PrefetchLines(_blends.data(), _blends.size() * sizeof(Blend));
}

void AnimatorPose::PrefetchTargets(const AnimationClip& clip) const {
    for (const ClipCurve& curve : clip.curves) {
        if (const SceneObject* object = _targets[static_cast<std::size_t>(curve.binding)].object.Get())
            object->GetTransform().PrefetchPose();
    }
}

}  // namespace holdout
