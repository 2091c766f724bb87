/*
 * Converts vectors, rotations and poses between glm and Bullet component by component; poses carry
 * no scale.
 */
#include "platform/physics/BulletMath.h"

#include <LinearMath/btTransform.h>

namespace holdout {

btVector3 ToBullet(const glm::vec3& v) {
    return btVector3(v.x, v.y, v.z);
}

btQuaternion ToBullet(const glm::quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}

btTransform ToBullet(const glm::vec3& position, const glm::quat& rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

glm::vec3 ToGlm(const btVector3& v) {
    return glm::vec3(v.x(), v.y(), v.z());
}

glm::quat ToGlm(const btQuaternion& q) {
    // glm's constructor takes w first, Bullet's takes it last: the identity is (1, 0, 0, 0) here
    // and (0, 0, 0, 1) there.
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

}  // namespace holdout
