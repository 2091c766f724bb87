#pragma once

// Position, rotation and scale of a scene object, relative to its parent.
//
// Axes: x right, y up, z forward. Angles are in degrees. Euler angles are applied roll first (about z),
// then pitch (about x), then yaw (about y): rotation = Ry * Rx * Rz. A positive yaw turns forward
// towards +x, a positive pitch tilts forward downwards. Euler angles read back in [0, 360).
//
// Change marks: every change of a local pose takes a new mark from one counter shared by all
// transforms (setting the value a pose already has is no change), so that a reader (the physics) can skip
// poses that did not move. It notes LatestMark() when it reads a pose; the world pose has changed since when
// WorldMark() is above the noted mark. WorldMark() covers the parents too, and a new parent counts as a
// change.

#include <cmath>
#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace holdout {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : _owner(&owner), _mark(++_latestMark) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    // Inline, since animation samples it for every rotation curve of every animator each frame.
    static glm::quat QuatFromEuler(const glm::vec3& degrees) {
        // Ry * Rx * Rz multiplied out. A zero angle's exact cosine and sine leave a turn about one axis
        // exact.
        const glm::vec3 half = glm::radians(degrees) * 0.5f;
        const glm::vec2 x = HalfCosSin(half.x);
        const glm::vec2 y = HalfCosSin(half.y);
        const glm::vec2 z = HalfCosSin(half.z);
        const glm::quat yx(y[0] * x[0], y[0] * x[1], y[1] * x[0], -(y[1] * x[1]));
        return glm::normalize(glm::quat(yx.w * z[0] - yx.z * z[1], yx.x * z[0] + yx.y * z[1],
                                        yx.y * z[0] - yx.x * z[1], yx.w * z[1] + yx.z * z[0]));
    }
    static glm::vec3 EulerFromQuat(const glm::quat& rotation);
    // Wraps each angle into [0, 360).
    static glm::vec3 WrapDegrees(const glm::vec3& degrees);

    const glm::vec3& GetLocalPosition() const { return _localPosition; }
    void SetLocalPosition(const glm::vec3& p) {
        if (p == _localPosition) return;
        _localPosition = p;
        Changed();
    }
    const glm::quat& GetLocalRotation() const { return _localRotation; }
    void SetLocalRotation(const glm::quat& r) { SetRotationValue(glm::normalize(r)); }
    const glm::vec3& GetLocalScale() const { return _localScale; }
    void SetLocalScale(const glm::vec3& s) {
        if (s == _localScale) return;
        _localScale = s;
        Changed();
    }
    glm::vec3 GetLocalEulerAngles() const { return EulerFromQuat(_localRotation); }
    void SetLocalEulerAngles(const glm::vec3& degrees) { SetRotationValue(QuatFromEuler(degrees)); }

    glm::vec3 GetPosition() const;
    void SetPosition(const glm::vec3& world);
    glm::quat GetRotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 GetEulerAngles() const { return EulerFromQuat(GetRotation()); }
    void SetEulerAngles(const glm::vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
    glm::vec3 GetLossyScale() const;

    glm::vec3 Forward() const { return GetRotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return GetRotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return GetRotation() * glm::vec3(0, 1, 0); }

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorld() const;
    glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return GetRotation() * local; }
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const {
        return glm::inverse(GetRotation()) * world;
    }

    void Translate(const glm::vec3& worldDelta) { SetPosition(GetPosition() + worldDelta); }
    // Rotates about the object's own axes by Euler angles in degrees.
    void Rotate(const glm::vec3& degrees) { SetLocalRotation(_localRotation * QuatFromEuler(degrees)); }
    // Turns forward towards a world point, keeping up as close to worldUp as it can.
    void LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    void CopyPoseFrom(const Transform& other) {
        _localPosition = other._localPosition;
        _localRotation = other._localRotation;
        _localScale = other._localScale;
        Changed();
    }

    // Fetches the lines that hold the local pose and the change mark into the cache, ahead of a write.
    void PrefetchPose() const {
        __builtin_prefetch(&_mark, 1);
        __builtin_prefetch(reinterpret_cast<const char*>(&_localScale + 1) - 1, 1);
    }

    static std::uint64_t LatestMark() { return _latestMark; }
    // The newest mark of this transform and its parents.
    std::uint64_t WorldMark() const;

private:
    // The cosine and sine of a half angle; an angle of 0 gives exactly 1 and 0 without the trigonometry.
    static glm::vec2 HalfCosSin(float half) {
        return half == 0.0f ? glm::vec2(1.0f, 0.0f) : glm::vec2(std::cos(half), std::sin(half));
    }

    const Transform* ParentTransform() const;
    void Changed() { _mark = ++_latestMark; }
    void SetRotationValue(const glm::quat& r) {
        if (r == _localRotation) return;
        _localRotation = r;
        Changed();
    }

    inline static std::uint64_t _latestMark = 0;

    SceneObject* _owner;
    // The mark of the last change, and the parent it was taken under (checked lazily, since an object
    // can change parents without a change of its local pose).
    mutable std::uint64_t _mark;
    mutable const SceneObject* _markedParent = nullptr;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
};

}  // namespace holdout
