#pragma once

// What the canvases look like after a frame, for a front end to paint over the scene: every visible
// UI element in screen space, in paint order (canvases from the lowest SortOrder up, and within one
// canvas parents before children, earlier siblings before later ones). The world fills it at the end
// of every frame (World::GetUiDrawList) and reuses it. Texts, sprites and fonts it points to stay
// valid until the world steps again.
//
// Rectangles are screen pixels from the bottom-left corner, y up, as the toolkit lays them out. Colours
// carry the opacity of every canvas group over the element in their alpha (groupAlpha says how much of
// it that is). Font sizes are pixels: the label's size in canvas units times the canvas's scale.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextAlignment.h"

namespace holdout {

class Font;
class Texture;

enum class UiElementKind : std::uint8_t { Image, Text, RichText, Button, Slider };

struct UiElement {
    UiElementKind kind = UiElementKind::Image;
    Rect rect;
    Color color;
    float groupAlpha = 1.0f;

    // Image: its sprite (nullptr: a plain rectangle of its colour) and the share of it drawn, from the
    // left edge.
    const Texture* sprite = nullptr;
    float fillAmount = 1.0f;

    // Text and RichText: the text (UTF-8; RichText may carry markup), its font (nullptr: the game's
    // font, Font::Default()), size and alignment.
    std::string_view text;
    const Font* font = nullptr;
    float fontSize = 0.0f;
    TextAlignment alignment = TextAlignment::MiddleCenter;

    // Button and Slider: whether they take the pointer now (their own switch and every canvas group),
    // and whether the pointer is held on them.
    bool interactable = true;
    bool pressed = false;
    // Slider: its value and range.
    float value = 0.0f;
    float minValue = 0.0f;
    float maxValue = 1.0f;
};

struct UiDrawList {
    std::vector<UiElement> elements;
    int screenWidth = 0;
    int screenHeight = 0;

    // Empties the list, keeping its memory.
    void Clear() { elements.clear(); }
};

}  // namespace holdout
