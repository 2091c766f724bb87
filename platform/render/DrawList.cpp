/*
 * Resets the draw list's per-frame parts, leaving meshes and frame alone.
 */
#include "platform/render/DrawList.h"

namespace holdout {

void DrawList::ClearFrameLists() {
    camera = DrawCamera{};
    bones.clear();
    lights.clear();
    sky = SkyDraw{};
    particles.clear();
    effects.clear();
}

}  // namespace holdout
