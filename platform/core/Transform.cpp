/*
 * Converts between an object's local pose and its world pose, asking the owning SceneObject for
 * the parent on each call. World getters recurse up to the root and compute their result afresh,
 * so a moved ancestor shows at once. World setters bring their argument into the parent's space
 * and store it as a local value; a root object's local and world values are the same.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/SceneObject.h"

namespace holdout {

glm::vec3 Transform::WrapDegrees(const glm::vec3& degrees) {
    glm::vec3 out;
    for (int i = 0; i < 3; ++i) {
        // fmod keeps the sign of its input: -450 gives -90 here, and the next step makes that 270.
        float a = std::fmod(degrees[i], 360.0f);
        if (a < 0.0f) a += 360.0f;
        // fmod of a tiny negative number can round up to exactly 360.
        if (a >= 360.0f) a = 0.0f;
        out[i] = a;
    }
    return out;
}

glm::vec3 Transform::EulerFromQuat(const glm::quat& rotation) {
    const glm::quat q = glm::normalize(rotation);
    const glm::vec3 forward = q * glm::vec3(0, 0, 1);
    const glm::vec3 right = q * glm::vec3(1, 0, 0);
    const glm::vec3 up = q * glm::vec3(0, 1, 0);
    // forward = (cos x sin y, -sin x, cos x cos y); right.y = cos x sin z; up.y = cos x cos z.
    const float sinPitch = glm::clamp(-forward.y, -1.0f, 1.0f);
    // asin yields -90 to 90 degrees only, so a pitch of 100 comes back as 80 with yaw and roll
    // each turned by 180.
    const float pitch = std::asin(sinPitch);
    float yaw;
    float roll;
    if (std::abs(sinPitch) < 0.9999999f) {
        yaw = std::atan2(forward.x, forward.z);
        roll = std::atan2(right.y, up.y);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis, so roll is taken as 0.
        roll = 0.0f;
        yaw = std::atan2(-right.z, right.x);
    }
    return WrapDegrees(glm::degrees(glm::vec3(pitch, yaw, roll)));
}

const Transform* Transform::ParentTransform() const {
    const SceneObject* parent = _owner->GetParent();
    return parent ? &parent->GetTransform() : nullptr;
}

// Returns the highest mark on the way from this transform to its root. A changed parent is noticed
// here, by comparing it with the one last seen, and takes a new mark; marks of 4, 9 and 6 give 9.
std::uint64_t Transform::WorldMark() const {
    std::uint64_t mark = 0;
    const Transform* transform = this;
    for (;;) {
        const SceneObject* parent = transform->_owner->GetParent();
        if (parent != transform->_markedParent) {
            transform->_markedParent = parent;
            transform->_mark = ++_latestMark;
        }
        mark = std::max(mark, transform->_mark);
        if (!parent) return mark;
        transform = &parent->GetTransform();
    }
}

// Scale acts first, then rotation, then translation: with scale 2, position (5, 0, 0) and no
// rotation, the point (1, 0, 0) lands at (7, 0, 0).
glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), _localPosition);
    m *= glm::mat4_cast(_localRotation);
    return glm::scale(m, _localScale);
}

glm::mat4 Transform::LocalToWorld() const {
    const Transform* parent = ParentTransform();
    return parent ? parent->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

glm::vec3 Transform::GetPosition() const {
    const Transform* parent = ParentTransform();
    return parent ? parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(const glm::vec3& world) {
    const Transform* parent = ParentTransform();
    SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

glm::quat Transform::GetRotation() const {
    const Transform* parent = ParentTransform();
    return parent ? glm::normalize(parent->GetRotation() * _localRotation) : _localRotation;
}

void Transform::SetRotation(const glm::quat& world) {
    const Transform* parent = ParentTransform();
    const glm::quat w = glm::normalize(world);
    // World rotation is parent times local, so the parent's inverse must multiply from the left.
    SetRotationValue(parent ? glm::normalize(glm::inverse(parent->GetRotation()) * w) : w);
}

// Multiplies scales axis by axis and leaves rotations out, so it is inexact when a rotated child
// has an unevenly scaled parent.
glm::vec3 Transform::GetLossyScale() const {
    const Transform* parent = ParentTransform();
    return parent ? parent->GetLossyScale() * _localScale : _localScale;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
    // The parent is read once for the position and the rotation; a root object skips both parent poses.
    const Transform* parent = ParentTransform();
    const glm::vec3 position = parent ? parent->TransformPoint(_localPosition) : _localPosition;
    const glm::vec3 direction = worldPoint - position;
    // A target within a millionth of a unit gives no usable direction; the rotation stays as it
    // was.
    if (glm::dot(direction, direction) < 1e-12f) return;
    const glm::vec3 forward = glm::normalize(direction);
    glm::vec3 right = glm::cross(worldUp, forward);
    // The cross product vanishes when the view direction is parallel to worldUp, so the z axis
    // stands in for it.
    if (glm::dot(right, right) < 1e-12f) right = glm::cross(glm::vec3(0, 0, 1), forward);
    right = glm::normalize(right);
    const glm::vec3 up = glm::cross(forward, right);
    const glm::quat world = glm::normalize(glm::quat_cast(glm::mat3(right, up, forward)));
    SetRotationValue(parent ? glm::normalize(glm::inverse(parent->GetRotation()) * world) : world);
}

}  // namespace holdout
