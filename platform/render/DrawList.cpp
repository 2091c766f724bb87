#include "platform/render/DrawList.h"

namespace holdout {

void DrawList::Clear() {
    camera = DrawCamera{};
    meshes.clear();
    bones.clear();
    lights.clear();
    sky = SkyDraw{};
    particles.clear();
    effects.clear();
}

}  // namespace holdout
