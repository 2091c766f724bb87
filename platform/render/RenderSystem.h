#pragma once

// The render data of one world, a world system: the running cameras and skies, in the order they
// started running, so that finding the main camera takes no search through the scene.

#include <vector>

#include "platform/core/WorldSystem.h"

namespace holdout {

class Camera;
class Skybox;
class World;

class RenderSystem final : public WorldSystem {
public:
    explicit RenderSystem(World&) {}

    const std::vector<Camera*>& Cameras() const { return _cameras; }
    const std::vector<Skybox*>& Skyboxes() const { return _skyboxes; }

private:
    friend class Camera;
    friend class Skybox;

    std::vector<Camera*> _cameras;
    std::vector<Skybox*> _skyboxes;
};

}  // namespace holdout
