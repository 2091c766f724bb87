/*
 * Keeps a gap that grows and shrinks with input and draws four bars at that distance from the
 * screen centre. The frame step changes and limits the gap, and the GUI step only reads it. All
 * bars share one style, whose background is a single-pixel texture made at creation.
 */
#include "game/desktop/Crosshair.h"

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Texture.h"

namespace holdout {

namespace {
// The rates are given per fifth of a second.
constexpr float RateScale = 5.0f;
}  // namespace

void Crosshair::Register(Registry& registry) {
    using C = Crosshair;
    using S = Crosshair::spreading;
    registry.Add<Crosshair>("Crosshair")
        .Field<&C::drawCrosshair>("drawCrosshair")
        .Field<&C::width>("width")
        .Field<&C::height>("height")
        .RecordField<&C::spread, &S::spread>("spread.spread")
        .RecordField<&C::spread, &S::maxSpread>("spread.maxSpread")
        .RecordField<&C::spread, &S::minSpread>("spread.minSpread")
        .RecordField<&C::spread, &S::spreadPerSecond>("spread.spreadPerSecond")
        .RecordField<&C::spread, &S::decreasePerSecond>("spread.decreasePerSecond");
}

void Crosshair::SetColor(Texture& texture, const Color& color) {
    for (int y = 0; y < texture.Height(); ++y) {
        for (int x = 0; x < texture.Width(); ++x) texture.SetPixel(x, y, color);
    }
    texture.Apply();
}

void Crosshair::OnCreate() {
    _input = GetWorld().GetSystem<Input>();
    crosshairColor = Color{1.0f, 1.0f, 1.0f, 1.0f};
    Object().SetActive(false);
    // One pixel is enough, since the bars are a single flat colour.
    tex = std::make_shared<Texture>(1, 1);
    SetColor(*tex, crosshairColor);
    lineStyle = GuiStyle{};
    lineStyle.normal.background = tex;
}

// With the default values the gap opens at 30 * 5 = 150 pixels per second, so going from 20 to 60
// takes about 0.27 seconds. It closes at 125 per second, in 0.32 seconds.
void Crosshair::OnFrame() {
    const float frameTime = GetTime().deltaTime;
    if (_input->GetMouseButton(0) || _input->GetKey(Key::W))
        spread.spread += spread.spreadPerSecond * frameTime * RateScale;
    else
        spread.spread -= spread.decreasePerSecond * frameTime * RateScale;
    if (spread.spread < spread.minSpread)
        spread.spread = spread.minSpread;
    else if (spread.spread > spread.maxSpread)
        spread.spread = spread.maxSpread;
}

void Crosshair::OnGui() {
    const int screenWidth = Gui::ScreenWidth();
    const int screenHeight = Gui::ScreenHeight();
    if (!drawCrosshair) return;
    const float cx = static_cast<float>(screenWidth / 2);
    const float cy = static_cast<float>(screenHeight / 2);
    // Integer division: a width of 3 gives 1, so a bar runs from one pixel before the centre to
    // two after it.
    const float hw = static_cast<float>(width / 2);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float s = spread.spread;
    Gui& gui = GetWorld().GetGui();
    // Boxes are placed by their top left corner, so the upper and left bars also subtract their
    // length. With gap and height both 20, this one spans cy - 40 to cy - 20.
    gui.Box(GuiRect{cx - hw, cy - (s + h), w, h}, "", lineStyle);
    gui.Box(GuiRect{cx - hw, cy + s, w, h}, "", lineStyle);
    // The side bars swap width and height to lie flat.
    gui.Box(GuiRect{cx + s, cy - hw, h, w}, "", lineStyle);
    gui.Box(GuiRect{cx - (s + h), cy - hw, h, w}, "", lineStyle);
}

}  // namespace holdout
