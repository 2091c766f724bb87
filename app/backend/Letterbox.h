#pragma once

// Where the portrait game picture sits in a window of any shape: the largest rectangle of the game's
// aspect (9:16) centred in the window's drawable area, with black bars around it. It also maps window
// points (SDL's: origin top-left, y down, in window units that HiDPI screens scale to more pixels)
// into game screen pixels (origin at the picture's bottom-left, y up).

#include <glm/vec2.hpp>
#include <optional>

namespace holdout {

class Letterbox {
public:
    static constexpr int AspectWidth = 9;
    static constexpr int AspectHeight = 16;

    Letterbox() = default;
    // `windowWidth` x `windowHeight` in window units, `drawableWidth` x `drawableHeight` in pixels.
    Letterbox(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);

    // The picture in drawable pixels, origin bottom-left (as glViewport takes it).
    int X() const { return _x; }
    int Y() const { return _y; }
    int Width() const { return _width; }
    int Height() const { return _height; }

    // The game screen point under a window point, or nothing when it lies in a bar.
    std::optional<glm::vec2> ToScreen(glm::vec2 windowPoint) const;
    // The same, clamped into the picture (for a held finger that strays into a bar).
    glm::vec2 ToScreenClamped(glm::vec2 windowPoint) const;

private:
    glm::vec2 ToPixels(glm::vec2 windowPoint) const;

    int _drawableHeight = 1;
    glm::vec2 _pixelsPerUnit{1.0f, 1.0f};
    int _x = 0;
    int _y = 0;
    int _width = 1;
    int _height = 1;
};

}  // namespace holdout
