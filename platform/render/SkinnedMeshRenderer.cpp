/*
 * Registers the class with MeshRenderer's data fields and none of its own.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include "platform/core/Registry.h"

namespace holdout {

void SkinnedMeshRenderer::Register(Registry& registry) {
    registry.Add<SkinnedMeshRenderer>("SkinnedMeshRenderer").Inherit<MeshRenderer>();
}

}  // namespace holdout
