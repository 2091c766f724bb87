#pragma once

// The world system that fills the UI draw list in the draw-collection phase: it walks the running
// canvases in paint order (lowest SortOrder first; of two with one SortOrder, the one that started
// running first) and, in each, the active objects parents first and siblings in order, turning every
// running image, label, button and slider with a RectTransform into an element. A canvas under
// another is painted as a canvas of its own. Objects under canvas groups of opacity 0 are left out.
//
// The walk tells components apart by their class (Component::Class, one per concrete class): what a
// class is to the UI is worked out with dynamic_cast the first time a component of it is met and kept
// for the collector's life, so a frame's walk casts nothing. The canvas groups' opacity and pointer
// switch are handed down the tree with the rest instead of being gathered again for each element.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/core/WorldSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace holdout {

class Canvas;
class ClassInfo;
class Component;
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

    // What a component's class is to the walk: a bit for each UI class it is or derives from.
    enum Kind : std::uint16_t {
        IsCanvas = 1 << 0,
        IsGroup = 1 << 1,
        IsRect = 1 << 2,
        IsGraphic = 1 << 3,
        IsImage = 1 << 4,
        IsLabel = 1 << 5,
        IsRichText = 1 << 6,
        IsSelectable = 1 << 7,
        IsSlider = 1 << 8,
        IsButton = 1 << 9,
    };
    std::uint16_t KindOf(const Component& component);
    const RectTransform* RectOf(const SceneObject& object);
    // CanvasGroup::OwnGroups and CanvasGroup::On, told apart by kind.
    CanvasGroup::Effect OwnGroups(const SceneObject& object);
    CanvasGroup::Effect GroupsOn(const SceneObject& object);

    // `groupAlpha` and `interactable`: what the canvas groups over the object (not its own) add up to.
    void Walk(const SceneObject& object, const Above& above, float groupAlpha, bool interactable, float scale,
              bool isRoot, UiDrawList& out);

    World& _world;
    const UiSystem* _ui = nullptr;
    bool _uiLooked = false;
    std::vector<Layer> _layers;
    // Every class met so far with its kind bits; a UI holds a few dozen classes at most.
    std::vector<std::pair<const ClassInfo*, std::uint16_t>> _kinds;
    // The selectable the pointer is held on in this collection, or nullptr.
    const Selectable* _pressed = nullptr;
};

}  // namespace holdout
