#pragma once

// The desktop crosshair: four bars around the screen centre, drawn on the GUI pass, whose gap widens
// while mouse button 0 or W is held and narrows otherwise. It hides its own object when created; the
// gun hides it again when it is put away, and only something that shows the object again lets it run.
//
// Level data: "drawCrosshair" (true), "width" (3) and "height" (20), bar thickness and length in GUI
// pixels, and the gap "spread.spread" (20), "spread.maxSpread" (60), "spread.minSpread" (20),
// "spread.spreadPerSecond" (30) and "spread.decreasePerSecond" (25), both rates times 5.

#include <memory>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/ui/Gui.h"

namespace holdout {

class Input;
class Registry;
class Texture;

class Crosshair : public Component {
public:
    // The gap between the centre and each bar, in GUI pixels.
    struct spreading {
        float spread = 20.0f;
        float maxSpread = 60.0f;
        float minSpread = 20.0f;
        float spreadPerSecond = 30.0f;
        float decreasePerSecond = 25.0f;
    };

    static void Register(Registry& registry);

    // Every pixel of `texture`, row by row and column by column, set to `color`, then applied.
    static void SetColor(Texture& texture, const Color& color);

    void OnCreate() override;
    void OnFrame() override;
    void OnGui() override;

    spreading spread;

private:
    bool drawCrosshair = true;
    Color crosshairColor{1.0f, 1.0f, 1.0f, 1.0f};
    int width = 3;
    int height = 20;
    std::shared_ptr<Texture> tex;
    GuiStyle lineStyle;

    const Input* _input = nullptr;
};

}  // namespace holdout
