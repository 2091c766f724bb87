#pragma once

// The render data of one world, a world system: the running cameras, skies, mesh renderers, lights,
// particle systems and effect objects, in the order they started running, so that finding the main
// camera takes no search through the scene and collecting the frame's draw list walks short lists.
//
// In the draw-collection phase it fills the world's DrawList: the main camera, every running mesh
// renderer whose mesh is known (with its world matrix and material values), the lights, the first
// running sky, the live particles and the effect objects. A mesh renderer's world matrix is made again
// only when its local pose or its parent's world pose has changed since the last frame; a skinned
// renderer's bones get their world matrices every frame.

#include <array>
#include <glm/mat4x4.hpp>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/WorldSystem.h"

namespace holdout {

class Camera;
class EffectObject;
class Light;
class Material;
class MeshRenderer;
class ParticleSystem;
class Skybox;
class World;

class RenderSystem final : public WorldSystem {
public:
    explicit RenderSystem(World& world) : _world(world) {}

    FramePhase Phase() const override { return FramePhase::DrawCollection; }
    void CollectDraws(FrameDraws& draws) override;

    const std::vector<Camera*>& Cameras() const { return _cameras; }
    // The first running camera tagged "MainCamera", or nullptr (see Camera::Main).
    Camera* MainCamera() const;
    const std::vector<Skybox*>& Skyboxes() const { return _skyboxes; }
    const std::vector<Light*>& Lights() const { return _lights; }

private:
    friend class Camera;
    friend class EffectObject;
    friend class Light;
    friend class MeshRenderer;
    friend class ParticleSystem;
    friend class Skybox;

    // What a mesh renderer's world matrix was last made from: its local pose (position, rotation,
    // scale) and its parent's world map (three axes and a translation), bit for bit; and the material
    // values last read, with the material and its stamp then.
    struct CachedPose {
        std::array<float, 10> local{};
        std::array<float, 12> parent{};
        glm::mat4 world{0.0f};
        const Material* material = nullptr;
        std::uint64_t stamp = 0;
        Color color;
        Color emission{0.0f, 0.0f, 0.0f, 1.0f};
        float outline = 0.0f;
        Color secondColor;
    };

    void AddMeshRenderer(MeshRenderer& renderer);
    // Leaves a hole where the renderer was; the holes are closed up, keeping the order, once they are
    // a quarter of the list, so that a removal costs the same whatever the list holds.
    void RemoveMeshRenderer(MeshRenderer& renderer);
    void CloseMeshHoles();

    World& _world;
    std::vector<Camera*> _cameras;
    std::vector<Skybox*> _skyboxes;
    // Side by side: _meshPoses[i] belongs to _meshRenderers[i]; a removed renderer's entry is nullptr.
    std::vector<MeshRenderer*> _meshRenderers;
    std::vector<CachedPose> _meshPoses;
    std::size_t _meshHoles = 0;
    std::vector<Light*> _lights;
    std::vector<ParticleSystem*> _particleSystems;
    std::vector<EffectObject*> _effects;
};

}  // namespace holdout
