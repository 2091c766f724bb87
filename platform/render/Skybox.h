#pragma once

// The sky of a scene, drawn behind everything with its material. Code changes the sky through the
// skybox's own copy of the material (GetMaterial), made on the first call.
//
// Level data: "Material" (a Material asset).

#include "platform/core/Component.h"
#include "platform/core/DataAsset.h"
#include "platform/render/Material.h"

namespace holdout {

class Registry;
class RenderSystem;
class World;

class Skybox : public Component {
public:
    AssetRef<holdout::Material> Material;

    // The first running skybox, or nullptr.
    static Skybox* Current(World& world);

    holdout::Material& GetMaterial();
    // The material as drawn: the own copy once there is one, else the shared one (or nullptr).
    const holdout::Material* GetDrawnMaterial() const { return _hasOwn ? &_own : Material.Get(); }

    void OnEnable() override;
    void OnDisable() override;

    static void Register(Registry& registry);

private:
    RenderSystem* _system = nullptr;
    bool _hasOwn = false;
    holdout::Material _own;
};

}  // namespace holdout
