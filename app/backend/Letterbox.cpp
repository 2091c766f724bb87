/*
 * Fits the largest 9:16 picture into the drawable area and turns window points into picture
 * pixels. The constructor settles the scale, size and bars once; both public mappings then go
 * through ToPixels and differ in how they treat a point in a bar.
 */
#include "app/backend/Letterbox.h"

#include <algorithm>
#include <glm/common.hpp>

namespace holdout {

Letterbox::Letterbox(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight)
    : _drawableHeight(std::max(drawableHeight, 1)) {
    // Sides are raised to at least 1, so a window of size zero causes no division by zero.
    drawableWidth = std::max(drawableWidth, 1);
    _pixelsPerUnit = {static_cast<float>(drawableWidth) / static_cast<float>(std::max(windowWidth, 1)),
                      static_cast<float>(_drawableHeight) / static_cast<float>(std::max(windowHeight, 1))};
    // Integer sides that keep the aspect as closely as the pixels allow, never wider or taller than
    // the window.
    if (static_cast<long long>(drawableWidth) * AspectHeight <=
        static_cast<long long>(_drawableHeight) * AspectWidth) {
        // An 800 x 1600 drawable is too tall, since 800 * 16 <= 1600 * 9: the picture is 800 x
        // 1422, with _y = 89.
        _width = drawableWidth;
        _height = std::max(1, drawableWidth * AspectHeight / AspectWidth);
    } else {
        _height = _drawableHeight;
        _width = std::max(1, _drawableHeight * AspectWidth / AspectHeight);
    }
    _x = (drawableWidth - _width) / 2;
    _y = (_drawableHeight - _height) / 2;
}

// Scales to pixels before taking off the bars, which are in pixels, and flips y.
glm::vec2 Letterbox::ToPixels(glm::vec2 windowPoint) const {
    const glm::vec2 pixels = windowPoint * _pixelsPerUnit;
    return {pixels.x - static_cast<float>(_x),
            static_cast<float>(_drawableHeight) - pixels.y - static_cast<float>(_y)};
}

std::optional<glm::vec2> Letterbox::ToScreen(glm::vec2 windowPoint) const {
    const glm::vec2 point = ToPixels(windowPoint);
    if (point.x < 0.0f || point.y < 0.0f || point.x > static_cast<float>(_width) ||
        point.y > static_cast<float>(_height)) {
        return std::nullopt;
    }
    return point;
}

glm::vec2 Letterbox::ToScreenClamped(glm::vec2 windowPoint) const {
    return glm::clamp(ToPixels(windowPoint), glm::vec2(0.0f),
                      glm::vec2(static_cast<float>(_width), static_cast<float>(_height)));
}

}  // namespace holdout
