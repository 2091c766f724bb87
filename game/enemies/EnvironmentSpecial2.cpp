/*
 * Draws one index from the shared generator and sets each child's active flag by comparing its
 * position with it.
 */
#include "game/enemies/EnvironmentSpecial2.h"

#include <cstddef>

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace holdout {

void EnvironmentSpecial2::Register(Registry& registry) {
    registry.Add<EnvironmentSpecial2>("EnvironmentSpecial2");
}

void EnvironmentSpecial2::OnFirstFrame() {
    const auto& children = Object().Children();
    // Returning before the draw leaves the shared generator's sequence untouched.
    if (children.empty()) return;
    const int shown = GetWorld().GetRandom().Range(0, static_cast<int>(children.size()));
    for (std::size_t i = 0; i < children.size(); ++i) children[i]->SetActive(static_cast<int>(i) == shown);
}

}  // namespace holdout
