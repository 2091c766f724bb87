#pragma once

// Internal to the physics: conversions between glm and Bullet values, for the sources that use Bullet.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

class btQuaternion;
class btTransform;
class btVector3;

namespace holdout {

btVector3 ToBullet(const glm::vec3& v);
btQuaternion ToBullet(const glm::quat& q);
btTransform ToBullet(const glm::vec3& position, const glm::quat& rotation);
glm::vec3 ToGlm(const btVector3& v);
glm::quat ToGlm(const btQuaternion& q);

}  // namespace holdout
