#pragma once

// A ray: an origin and a unit direction, in world units. Physics casts them; cameras make them from
// screen points.

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace holdout {

struct Ray {
    Ray() = default;
    // The direction is normalised; a zero direction stays zero (and such a ray hits nothing).
    Ray(const glm::vec3& from, const glm::vec3& towards)
        : origin(from), direction(glm::dot(towards, towards) > 0.0f ? glm::normalize(towards) : towards) {}

    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }

    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

}  // namespace holdout
