/*
 * Loads the image files named in the level data once, at creation, and draws the first two on each
 * GUI pass. The same loader also runs in the registered check, where a failure becomes a data
 * problem carrying the loader's message. OnCreate fills _textures in the order of aTextures, so
 * elements 0 and 1 keep their places.
 */
#include "game/desktop/SimpleTextureDrawing.h"

#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureFile.h"
#include "platform/scene/Content.h"
#include "platform/ui/Gui.h"

namespace holdout {

namespace {
constexpr float Side = 300.0f;
}  // namespace

void SimpleTextureDrawing::Register(Registry& registry) {
    using S = SimpleTextureDrawing;
    registry.Add<SimpleTextureDrawing>("SimpleTextureDrawing")
        .Field<&S::aMaterial>("aMaterial")
        .Field<&S::aTextures>("aTextures")
        .Check([](const Component& component, const Content& content) -> DataProblem {
            const auto& drawing = static_cast<const SimpleTextureDrawing&>(component);
            // Two rectangles are drawn, from elements 0 and 1.
            if (drawing.aTextures.size() < 2)
                return {"aTextures", "aTextures must name at least two textures"};
            // Every listed file is tried, not just the two that are drawn, so a bad third name is
            // reported as well. The first failure ends the check.
            for (const std::string& file : drawing.aTextures) {
                std::string problem;
                if (!LoadTextureFile(content.Files(), file, problem)) return {"aTextures", problem};
            }
            return {};
        });
}

void SimpleTextureDrawing::OnCreate() {
    // Emptied first so that a repeated call replaces the textures instead of appending to them.
    _textures.clear();
    for (const std::string& file : aTextures) {
        std::string problem;
        _textures.push_back(LoadTextureFile(GetWorld().GetContent().Files(), file, problem));
    }
}

void SimpleTextureDrawing::OnGui() {
    if (_textures.size() < 2) return;
    Gui& gui = GetWorld().GetGui();
    // On a screen 1920 pixels wide the left edge is 1920 - 300 = 1620. The first square spans y -2
    // to 298 and the second 302 to 602, which leaves a gap of 4 pixels.
    gui.DrawTexture(GuiRect{static_cast<float>(Gui::ScreenWidth()) - Side, -2.0f, Side, Side}, _textures[0],
                    aMaterial.Get());
    gui.DrawTexture(GuiRect{static_cast<float>(Gui::ScreenWidth()) - Side, 302.0f, Side, Side}, _textures[1],
                    aMaterial.Get());
}

}  // namespace holdout
