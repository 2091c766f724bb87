#pragma once

// Copies object trees. A copy keeps names, tags, layers, active flags, poses and every component with
// its data; references (object and component fields, listener targets) that point into the copied
// trees are redirected to the copies, and references to anything else are kept. The copies are
// detached: their components get their hooks only when the copy enters a live scene.

#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "platform/core/Handle.h"

namespace holdout {

class Component;
class SceneObject;

class TreeCloner {
public:
    std::unique_ptr<SceneObject> Clone(const SceneObject& root);
    // Copies several trees at once, so that references between them are redirected too.
    std::vector<std::unique_ptr<SceneObject>> Clone(std::span<const std::unique_ptr<SceneObject>> roots);

private:
    std::unique_ptr<SceneObject> CopyTree(const SceneObject& source);
    // Once every tree is copied: points the copies' references into the copies.
    void RedirectAll();
    HandleId Redirect(HandleId id) const;
    void RedirectReferences(Component& copy) const;

    // Source id to copy id, sorted by source index once the copy is made.
    std::vector<std::pair<HandleId, HandleId>> _map;
    std::vector<Component*> _copies;
};

}  // namespace holdout
