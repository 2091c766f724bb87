#pragma once

// The UI's world system. It knows the running canvases and event systems (they announce themselves
// when they start and stop running), lays the canvases out again when the screen size changes, lets
// the current event system route the pointer, and finds the element under a screen point.
//
// Its BeginFrame runs after the Input system's, so each frame's pointer is routed before any
// component hook of that frame. A raycast allocates nothing once its scratch list has grown to the
// number of canvases.

#include <glm/vec2.hpp>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/WorldSystem.h"

namespace holdout {

class Canvas;
class EventSystem;
class Input;
class SceneObject;
class Selectable;
class World;

class UiSystem : public WorldSystem {
public:
    explicit UiSystem(World& world) : _world(world) {}

    FramePhase Phase() const override { return FramePhase::Ui; }
    void BeginFrame() override;

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    void AddEventSystem(EventSystem& eventSystem);
    void RemoveEventSystem(EventSystem& eventSystem);

    EventSystem* CurrentEventSystem() const;
    const std::vector<Handle<Canvas>>& Canvases() const { return _canvases; }
    // The topmost running, interactable selectable whose screen rectangle holds the point, or nullptr.
    Selectable* Raycast(glm::vec2 point);

private:
    struct Layer {
        Canvas* canvas;
        // Position in the list of running canvases: of two with one SortOrder, the later is on top.
        std::size_t order;
    };

    static Selectable* Walk(SceneObject& object, glm::vec2 point, bool isRoot);

    World& _world;
    const Input* _input = nullptr;
    bool _inputLooked = false;
    std::vector<Handle<Canvas>> _canvases;
    std::vector<Handle<EventSystem>> _eventSystems;
    std::vector<Layer> _layers;
};

}  // namespace holdout
