#pragma once

// A renderer that draws a mesh. Level data: "Materials" (see Renderer), "Mesh" (string, the mesh's name).

#include <string>

#include "platform/render/Renderer.h"

namespace holdout {

class MeshRenderer : public Renderer {
public:
    std::string Mesh;

    static void Register(Registry& registry);
};

}  // namespace holdout
