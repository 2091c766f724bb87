#include "platform/animation/AnimatorPose.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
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
    _slots.clear();
    _slots.resize(controller.Bindings().size());
    _touched.clear();
    _touched.reserve(_slots.size());
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        const CurveBinding& binding = controller.Bindings()[i];
        Slot& slot = _slots[i];
        slot.property = binding.property;
        SceneObject* target = binding.path.empty() ? &owner : owner.Find(binding.path);
        if (!target) {
            Log::Warning("Animator on \"{}\": no object at the curve path \"{}\" of the controller \"{}\"",
                         owner.GetName(), binding.path, controller.Name());
            continue;
        }
        slot.target = target;
        const Transform& transform = target->GetTransform();
        slot.restVector = binding.property == CurveProperty::Scale ? transform.GetLocalScale()
                                                                   : transform.GetLocalPosition();
        slot.restRotation = transform.GetLocalRotation();
    }
}

void AnimatorPose::Begin() {
    for (Slot& slot : _slots) {
        slot.vector = slot.restVector;
        slot.rotation = slot.restRotation;
        slot.written = false;
    }
}

void AnimatorPose::BeginLayer() {
    _touched.clear();
}

void AnimatorPose::AddClip(const AnimationClip& clip, double time, float share) {
    if (share <= 0.0f || clip.curves.empty()) return;
    const float at = ClipTime(clip, time);
    for (const ClipCurve& curve : clip.curves) {
        Slot& slot = _slots[static_cast<std::size_t>(curve.binding)];
        if (slot.shares == 0.0f) {
            _touched.push_back(curve.binding);
            slot.sumVector = glm::vec3(0.0f);
            slot.sumRotation = glm::quat(0.0f, 0.0f, 0.0f, 0.0f);
        }
        slot.shares += share;
        if (slot.property != CurveProperty::Rotation) {
            slot.sumVector += share * curve.Sample(at);
            continue;
        }
        // Summed on the same side as the value below, so that the blend takes the short way round.
        glm::quat rotation = curve.SampleRotation(at);
        if (glm::dot(rotation, slot.rotation) < 0.0f) rotation = -rotation;
        slot.sumRotation = slot.sumRotation + share * rotation;
    }
}

void AnimatorPose::EndLayer(float weight) {
    for (int index : _touched) {
        Slot& slot = _slots[static_cast<std::size_t>(index)];
        // Shares below 1 (a transition from or to a clip without this curve) leave the rest of the
        // layer's say to the value below.
        const float below = std::max(0.0f, 1.0f - slot.shares);
        slot.shares = 0.0f;
        if (weight <= 0.0f) continue;
        slot.written = true;
        if (slot.property != CurveProperty::Rotation) {
            const glm::vec3 layer = slot.sumVector + below * slot.vector;
            slot.vector += weight * (layer - slot.vector);
            continue;
        }
        const glm::quat layer = glm::normalize(slot.sumRotation + below * slot.rotation);
        // A full weight lays the layer's value over the one below (on its side of the sphere, as the
        // blend would), without the blend's trigonometry.
        if (weight == 1.0f)
            slot.rotation = glm::dot(slot.rotation, layer) < 0.0f ? -layer : layer;
        else
            slot.rotation = glm::slerp(slot.rotation, layer, weight);
    }
    _touched.clear();
}

void AnimatorPose::Write() {
    for (const Slot& slot : _slots) {
        if (!slot.written) continue;
        SceneObject* target = slot.target.Get();
        if (!target) continue;
        Transform& transform = target->GetTransform();
        switch (slot.property) {
            case CurveProperty::Position:
                transform.SetLocalPosition(slot.vector);
                break;
            case CurveProperty::Rotation:
                transform.SetLocalRotation(slot.rotation);
                break;
            case CurveProperty::Scale:
                transform.SetLocalScale(slot.vector);
                break;
        }
    }
}

void AnimatorPose::WriteClip(const AnimationClip& clip, double time) {
    const float at = ClipTime(clip, time);
    // A clip has one curve per property at most, so each curve's value is its property's pose.
    for (const ClipCurve& curve : clip.curves) {
        const Slot& slot = _slots[static_cast<std::size_t>(curve.binding)];
        SceneObject* target = slot.target.Get();
        if (!target) continue;
        Transform& transform = target->GetTransform();
        if (slot.property == CurveProperty::Rotation) {
            // Turned to the rest's side, normalised, and kept on that side, as the blend does.
            glm::quat rotation = curve.SampleRotation(at);
            if (glm::dot(rotation, slot.restRotation) < 0.0f) rotation = -rotation;
            rotation = glm::normalize(rotation);
            transform.SetLocalRotation(glm::dot(slot.restRotation, rotation) < 0.0f ? -rotation : rotation);
            continue;
        }
        // The blend's own sum (the rest moved all the way to the value), which can differ from the value
        // in its last bit.
        const glm::vec3 value = slot.restVector + (curve.Sample(at) - slot.restVector);
        if (slot.property == CurveProperty::Position)
            transform.SetLocalPosition(value);
        else
            transform.SetLocalScale(value);
    }
}

}  // namespace holdout
