#pragma once

// The world system that fills the UI draw list in the draw-collection phase: it walks the running
// canvases in paint order (lowest SortOrder first; of two with one SortOrder, the one that started
// running first) and, in each, the active objects parents first and siblings in order, turning every
// running image, label, button and slider with a RectTransform into an element. A canvas under
// another is painted as a canvas of its own. Objects under canvas groups of opacity 0 are left out.

#include <cstddef>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/core/WorldSystem.h"
#include "platform/ui/RectTransform.h"

namespace holdout {

class Canvas;
class SceneObject;
class Selectable;
class UiSystem;
class World;
struct UiDrawList;

class UiDrawListCollector final : public WorldSystem {
public:
    explicit UiDrawListCollector(World& world) : _world(world) {}

    FramePhase Phase() const override { return FramePhase::DrawCollection; }
    void CollectDraws(FrameDraws& draws) override;

private:
    struct Layer {
        Canvas* canvas;
        std::size_t order;
    };

    // What an object's screen rectangle needs from above it, handed down the walk: its parent's world
    // matrix and lossy scale (when it has a parent) and its parent's own rectangle area.
    struct Above {
        bool hasParent = false;
        glm::mat4 world{1.0f};
        glm::vec3 lossyScale{1.0f};
        RectTransform::Area area;
    };

    void Walk(const SceneObject& object, const Above& above, float groupAlpha, float scale, bool isRoot,
              UiDrawList& out);

    World& _world;
    const UiSystem* _ui = nullptr;
    bool _uiLooked = false;
    std::vector<Layer> _layers;
    // The selectable the pointer is held on in this collection, or nullptr.
    const Selectable* _pressed = nullptr;
};

}  // namespace holdout
