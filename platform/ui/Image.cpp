/*
 * Registers the image's level data with its checks, and turns the sprite's file name into a
 * texture on creation. The check loads the file only to learn whether that works and drops the
 * result; OnCreate loads it to keep.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <string>

#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/render/TextureFile.h"
#include "platform/scene/Content.h"

namespace holdout {

void Image::Register(Registry& registry) {
    registry.Add<Image>("Image")
        .Inherit<Graphic>()
        .Field<&Image::_fillAmount>("FillAmount")
        .Field<&Image::_spriteFile>("Sprite")
        .Check([](const Component& component, const Content& content) -> DataProblem {
            const auto& image = static_cast<const Image&>(component);
            if (image._fillAmount < 0.0f || image._fillAmount > 1.0f)
                return {"FillAmount", "FillAmount must be from 0 to 1"};
            if (!image._spriteFile.empty()) {
                std::string problem;
                if (!LoadTextureFile(content.Files(), image._spriteFile, problem)) return {"Sprite", problem};
            }
            return {};
        });
}

void Image::OnCreate() {
    // A sprite set before creation wins over the file name.
    if (_spriteFile.empty() || _sprite) return;
    std::string problem;
    // The problem text is not used here; a failed load leaves no sprite.
    _sprite = LoadTextureFile(GetWorld().GetContent().Files(), _spriteFile, problem);
}

void Image::SetFillAmount(float fillAmount) {
    _fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
}

}  // namespace holdout
