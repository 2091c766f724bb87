#pragma once

// The shape of a collider in its object's local space, before the object's scale: what a collider
// component describes and the physics builds its collision shape from.

#include <cstdint>
#include <glm/vec3.hpp>

namespace holdout {

struct ColliderShape {
    enum class Kind : std::uint8_t { Box, Sphere, Capsule };

    Kind kind = Kind::Box;
    // Offset of the shape's centre from the object's origin.
    glm::vec3 center{0.0f};
    // Box: full size along each local axis.
    glm::vec3 size{1.0f};
    // Sphere and capsule.
    float radius = 0.5f;
    // Capsule: total height, both caps included, along the local axis `axis` (0 x, 1 y, 2 z).
    float height = 2.0f;
    int axis = 1;

    static ColliderShape Box(const glm::vec3& center, const glm::vec3& size) {
        return {.kind = Kind::Box, .center = center, .size = size};
    }
    static ColliderShape Sphere(const glm::vec3& center, float radius) {
        return {.kind = Kind::Sphere, .center = center, .radius = radius};
    }
    static ColliderShape Capsule(const glm::vec3& center, float radius, float height, int axis) {
        return {.kind = Kind::Capsule, .center = center, .radius = radius, .height = height, .axis = axis};
    }

    friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

}  // namespace holdout
