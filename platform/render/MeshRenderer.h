#pragma once

// A renderer that draws a mesh. Level data: "Materials" (see Renderer), "Mesh" (string, the mesh's name:
// a built-in primitive or one added by the front end, see Mesh). The name is looked up when the renderer
// starts running; a name no mesh has draws nothing. A skinned renderer finds its mesh's bones (see Mesh)
// below its parent object then.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/Handle.h"

#include "platform/render/Renderer.h"

namespace holdout {

class Mesh;
class RenderSystem;

class MeshRenderer : public Renderer {
public:
    std::string Mesh;

    ~MeshRenderer() override;

    // The mesh drawn, or nullptr (not running yet, or no mesh of that name).
    const holdout::Mesh* GetMesh() const { return _mesh; }
    // Draws the mesh of another name from now on.
    void SetMesh(std::string name);
    bool IsSkinned() const { return _skinned; }
    // The objects of the mesh's bones, in its order (an empty handle for a bone not found).
    const std::vector<Handle<SceneObject>>& Bones() const { return _bones; }

    void OnEnable() override;
    void OnDisable() override;

    static void Register(Registry& registry);

private:
    void FindBones();
    void PrefetchStorage() const;
    friend class RenderSystem;

    RenderSystem* _system = nullptr;
    // Where the render system keeps this renderer while it runs: its slot, or its place among the
    // renderers that started since the last collection.
    std::size_t _drawSlot = 0;
    const holdout::Mesh* _mesh = nullptr;
    bool _skinned = false;
    bool _drawArriving = false;
    std::vector<Handle<SceneObject>> _bones;
};

}  // namespace holdout
