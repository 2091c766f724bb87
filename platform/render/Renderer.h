#pragma once

// Something drawn with materials. Switching the component off (SetEnabled(false)) hides it.
//
// Its materials are shared data assets. GetMaterial and GetMaterials give the renderer its own copies,
// made on the first call from the shared ones, so that what code changes shows on this renderer alone.
//
// Level data: "Materials" (list of Material assets).

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/DataAsset.h"
#include "platform/render/Material.h"

namespace holdout {

class Registry;

class Renderer : public Component {
public:
    std::vector<AssetRef<Material>> Materials;

    // The first shared material, or nullptr.
    const Material* GetSharedMaterial() const;
    // This renderer's own copy of its first material (a plain material when it has none).
    Material& GetMaterial();
    // This renderer's own copies of all its materials, in order (at least one).
    std::vector<Material>& GetMaterials();
    // The first material as drawn: the own copy once there is one, else the shared one (or nullptr).
    const Material* GetDrawnMaterial() const { return _own.empty() ? GetSharedMaterial() : &_own.front(); }
    // The material at `index` as drawn, or nullptr past the end.
    const Material* GetDrawnMaterial(std::size_t index) const;

    static void Register(Registry& registry);

protected:
    // Asks for the blocks of the material lists, ahead of destroying them.
    void PrefetchStorage() const;

private:
    std::vector<Material> _own;
};

}  // namespace holdout
