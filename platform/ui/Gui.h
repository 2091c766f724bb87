#pragma once

// The immediate-mode GUI: what components draw on their GUI pass (OnGui), redrawn from nothing every
// frame. Boxes and textures are recorded in call order, which is paint order, and painted over the
// canvases.
//
// GUI coordinates are screen pixels with the origin at the top-left corner, y down (unlike the
// toolkit's screen space). The screen size is Screen::Width() x Height(), also given here.
//
//     // when created
//     _tex = std::make_shared<Texture>(1, 1);
//     _tex->SetPixel(0, 0, color);
//     _tex->Apply();
//     _lineStyle.normal.background = _tex;
//     // OnGui
//     GetWorld().GetGui().Box(GuiRect{x, y, w, h}, "", _lineStyle);
//
// Drawing is allowed only inside the world's GUI pass; a call elsewhere is a programming error
// (asserted). The recorded boxes hold on to their textures, and are kept until the next GUI pass.

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/ui/TextAlignment.h"

namespace holdout {

class Material;
class Texture;

// A rectangle in GUI coordinates: top-left corner, size, pixels.
struct GuiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    friend bool operator==(const GuiRect&, const GuiRect&) = default;
};

struct GuiStyleState {
    // Stretched over the box; nullptr draws no background.
    std::shared_ptr<const Texture> background;
    Color textColor;
};

struct GuiStyle {
    GuiStyleState normal;
    // Text size in pixels.
    float fontSize = 24.0f;
    TextAlignment alignment = TextAlignment::MiddleCenter;
};

struct GuiBox {
    GuiRect rect;
    std::shared_ptr<const Texture> background;
    // Drawn with this material instead of plain texturing (DrawTexture), or nullptr.
    const Material* material = nullptr;
    Color textColor;
    std::string text;
    float fontSize = 24.0f;
    TextAlignment alignment = TextAlignment::MiddleCenter;
};

class Gui {
public:
    // A box with the style's normal background, and its text on top.
    void Box(const GuiRect& rect, std::string_view text, const GuiStyle& style);
    // A texture stretched over the rectangle, through `material` if given.
    void DrawTexture(const GuiRect& rect, std::shared_ptr<const Texture> texture,
                     const Material* material = nullptr);

    static int ScreenWidth();
    static int ScreenHeight();

    // What the last GUI pass drew, in order.
    std::span<const GuiBox> Boxes() const { return {_boxes.data(), _count}; }

    // The world's GUI pass: Begin forgets the last pass's boxes (keeping their memory), End closes it.
    void BeginPass();
    void EndPass();
    bool InPass() const { return _inPass; }

private:
    GuiBox& Next();

    // Boxes past _count are spare ones, kept with their text buffers for the next pass.
    std::vector<GuiBox> _boxes;
    std::size_t _count = 0;
    bool _inPass = false;
};

}  // namespace holdout
