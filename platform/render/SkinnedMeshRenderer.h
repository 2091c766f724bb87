#pragma once

// A mesh renderer whose mesh bends with an animated skeleton. Level data: as MeshRenderer.

#include "platform/render/MeshRenderer.h"

namespace holdout {

class SkinnedMeshRenderer : public MeshRenderer {
public:
    static void Register(Registry& registry);
};

}  // namespace holdout
