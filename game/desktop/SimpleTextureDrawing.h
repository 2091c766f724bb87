#pragma once

// Draws two textures with a material in the top right corner of the screen, one under the other, each
// 300 x 300 screen pixels.
//
// Level data: "aMaterial" (Material), "aTextures" (image files under the data root, at least two; fewer
// is a load error at "aTextures").

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/DataAsset.h"
#include "platform/render/Material.h"

namespace holdout {

class Registry;
class Texture;

class SimpleTextureDrawing : public Component {
public:
    static void Register(Registry& registry);

    void OnCreate() override;
    void OnGui() override;

private:
    AssetRef<Material> aMaterial;
    std::vector<std::string> aTextures;

    std::vector<std::shared_ptr<const Texture>> _textures;
};

}  // namespace holdout
