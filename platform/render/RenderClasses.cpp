#include "platform/render/RenderClasses.h"

namespace holdout {

void RegisterRenderClasses(Registry& registry) {
    (void)registry;
}

}  // namespace holdout
