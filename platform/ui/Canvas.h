#pragma once

// The root of a UI: scales a layout made for a reference resolution to the screen.
//
// The scale factor is min(screen width / reference width, screen height / reference height): the whole
// reference area always fits on the screen, and the canvas is at least the reference size along both
// axes (a taller phone gets a taller canvas, a landscape window a wider one). The canvas drives the
// RectTransform of its own object (one is added when the object has none): pivot and anchors at the
// bottom-left, size = screen size / scale factor in canvas units. Its Transform sits at the screen
// origin with the scale factor as its world scale, so that one canvas unit under it is ScaleFactor()
// pixels and every UI object's world position is its pivot's screen point.
//
// A change of the screen size is laid out at the start of the next frame. A canvas always covers the
// whole screen, wherever it sits; a canvas under another one is a canvas of its own for the pointer.
// Canvases with a higher SortOrder are over those with a lower one; of two with the same SortOrder, the
// one that started running later is over the other.
//
// Level data: {"class": "Canvas", "ReferenceResolution": [1080, 1920], "SortOrder": 0} (the defaults).

#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace holdout {

class Registry;
class RectTransform;

class Canvas : public Component {
public:
    static void Register(Registry& registry);

    Canvas() = default;
    // A copy lays itself out afresh.
    Canvas(const Canvas& other);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // Pixels per canvas unit for the screen size the canvas is laid out for.
    float ScaleFactor() const;
    RectTransform& GetRectTransform() const;
    // Lays the canvas out again if the screen size has changed since it last was.
    void FitScreen();

    glm::vec2 ReferenceResolution{1080.0f, 1920.0f};
    int SortOrder = 0;

private:
    // The screen size the canvas is laid out for; 0 before it first is.
    int _screenWidth = 0;
    int _screenHeight = 0;
};

}  // namespace holdout
