#pragma once

// An axis-aligned rectangle: its bottom-left corner and its size. Screen rectangles are in pixels with
// the origin at the screen's bottom-left corner, y up.

#include <glm/vec2.hpp>

namespace holdout {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Size() const { return {width, height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included; a rectangle of negative size contains nothing.
    bool Contains(glm::vec2 point) const {
        return point.x >= x && point.y >= y && point.x <= x + width && point.y <= y + height;
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace holdout
