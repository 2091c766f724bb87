/*
 * Matches the first name of a path against the scene's roots and leaves the rest to
 * SceneObject::Find.
 */
#include "platform/core/Scene.h"

namespace holdout {

SceneObject* Scene::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& root : _roots) {
        if (root->GetName() != rootName) continue;
        if (slash == std::string_view::npos) return root.get();
        // Roots can share a name, so a miss goes on to the next.
        if (SceneObject* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

}  // namespace holdout
