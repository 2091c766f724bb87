/*
 * Records one pass of drawing into a vector that is reused between passes. BeginPass sets the
 * count back to zero, each draw call takes the next slot, and EndPass closes the recording. A
 * reused slot still holds old values, so both draw calls must write every field of the box.
 */
#include "platform/ui/Gui.h"

#include <cassert>

#include "platform/core/Screen.h"

namespace holdout {

void Gui::Box(const GuiRect& rect, std::string_view text, const GuiStyle& style) {
    GuiBox& box = Next();
    box.rect = rect;
    box.background = style.normal.background;
    box.material = nullptr;
    box.textColor = style.normal.textColor;
    box.text.assign(text);
    box.fontSize = style.fontSize;
    box.alignment = style.alignment;
}

void Gui::DrawTexture(const GuiRect& rect, std::shared_ptr<const Texture> texture, const Material* material) {
    GuiBox& box = Next();
    box.rect = rect;
    box.background = std::move(texture);
    box.material = material;
    box.textColor = Color{};
    box.text.clear();
    box.fontSize = GuiStyle{}.fontSize;
    box.alignment = TextAlignment::MiddleCenter;
}

int Gui::ScreenWidth() {
    return Screen::Width();
}

int Gui::ScreenHeight() {
    return Screen::Height();
}

void Gui::BeginPass() {
    assert(!_inPass && "a GUI pass began inside another");
    // Spare boxes let go of their textures; their text buffers stay for reuse.
    for (std::size_t i = 0; i < _count; ++i) _boxes[i].background.reset();
    _count = 0;
    _inPass = true;
}

void Gui::EndPass() {
    assert(_inPass && "a GUI pass ended that had not begun");
    _inPass = false;
}

GuiBox& Gui::Next() {
    assert(_inPass && "GUI drawing outside the GUI pass: draw from OnGui");
    // Grows only when no spare is left: after a pass of 5 boxes, a pass of 3 reuses slots 0 to 2.
    // Growth can move the boxes, so a returned reference is good only until the next call.
    if (_count == _boxes.size()) _boxes.emplace_back();
    return _boxes[_count++];
}

}  // namespace holdout
