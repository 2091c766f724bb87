/*
 * Registers the mesh's name as level data on top of what Renderer registers.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Registry.h"

namespace holdout {

void MeshRenderer::Register(Registry& registry) {
    registry.Add<MeshRenderer>("MeshRenderer").Inherit<Renderer>().Field<&MeshRenderer::Mesh>("Mesh");
}

}  // namespace holdout
