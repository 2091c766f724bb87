#include "platform/ui/Image.h"

#include <algorithm>

#include <map>
#include <string>

#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/render/Texture.h"
#include "platform/scene/Content.h"
#include "platform/scene/LoadError.h"

namespace holdout {

namespace {
// Sprites decoded so far, by the file as its source describes it: each file is read once.
std::map<std::string, std::shared_ptr<const Texture>>& Sprites() {
    static std::map<std::string, std::shared_ptr<const Texture>> sprites;
    return sprites;
}

// The sprite of a file, or the reason there is none.
std::shared_ptr<const Texture> LoadSprite(const FileSource& files, const std::string& path,
                                          std::string& problem) {
    const std::string key = files.Describe(path);
    if (const auto it = Sprites().find(key); it != Sprites().end()) return it->second;
    const std::optional<std::string> bytes = files.Read(path);
    if (!bytes) {
        problem = "no image file " + key;
        return nullptr;
    }
    try {
        return Sprites()[key] = Texture::Decode(*bytes, key);
    } catch (const LoadError& error) {
        problem = error.what();
        return nullptr;
    }
}
}  // namespace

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
                if (!LoadSprite(content.Files(), image._spriteFile, problem)) return {"Sprite", problem};
            }
            return {};
        });
}

void Image::OnCreate() {
    if (_spriteFile.empty() || _sprite) return;
    std::string problem;
    _sprite = LoadSprite(GetWorld().GetContent().Files(), _spriteFile, problem);
}

void Image::SetFillAmount(float fillAmount) {
    _fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
}

}  // namespace holdout
