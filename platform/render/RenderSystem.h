#pragma once

// The render data of one world, a world system: the running cameras, skies, mesh renderers, lights,
// particle systems and effect objects, in the order they started running, so that finding the main
// camera takes no search through the scene and collecting the frame's draw list walks short lists.
//
// In the draw-collection phase it fills the world's DrawList: the main camera, every running mesh
// renderer whose mesh is known (with its world matrix and material values), the lights, the first
// running sky, the live particles and the effect objects. A mesh renderer's draw stays in the list
// from frame to frame: its world matrix is made again only when its transform's world mark shows a
// change of its pose or of a parent's, and its material values are read again only when its material
// or the material's stamp has changed; the mesh draws are laid out afresh when a renderer starts or
// stops running or changes its mesh. A skinned renderer's bones get their world matrices every frame.

#include <cstdint>
#include <vector>

#include "platform/core/WorldSystem.h"
#include "platform/render/DrawList.h"

namespace holdout {

class Camera;
class EffectObject;
class Light;
class MeshRenderer;
class ParticleSystem;
class SceneObject;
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

    // What the collection reads of a mesh renderer every frame, kept apart from its draw so that a
    // frame in which nothing changed walks only these: the renderer and its object (nullptr in a
    // hole), its first material and that material's stamp when its values were read (nullptr and 0
    // for none), Transform::LatestMark() when its world matrix was made (0 before the first time),
    // and where its draw is in the draw list.
    struct MeshSlot {
        MeshRenderer* renderer = nullptr;
        const SceneObject* object = nullptr;
        const Material* material = nullptr;
        std::uint64_t stamp = 0;
        std::uint64_t poseMark = 0;
        std::uint32_t listIndex = 0;
        // It has a mesh, so it is drawn.
        bool drawn = false;
        bool skinned = false;
    };

    // A renderer that starts waits among the arrivals until the next collection gives it its slot, so
    // that renderers started and stopped again in between (the looks a zombie does not wear, switched
    // off on its first frame) never take a slot and its draw.
    void AddMeshRenderer(MeshRenderer& renderer);
    void EnterArrivals();
    void EnterMeshRenderer(MeshRenderer& renderer);
    // The renderer draws another mesh (or none), with its bones.
    void MeshChanged(const MeshRenderer& renderer);
    // Leaves a hole where the renderer was; holes at the end of the list are dropped at once, the
    // others closed up, keeping the order, once they are a quarter of the list, so that a removal costs
    // the same whatever the list holds.
    void RemoveMeshRenderer(MeshRenderer& renderer);
    void CloseMeshHoles();
    void CloseArrivalHoles();

    World& _world;
    std::vector<Camera*> _cameras;
    std::vector<Skybox*> _skyboxes;
    // Side by side: _meshDraws[i] is the draw of _meshSlots[i]'s renderer as of its last change (its
    // bone range as of the last time the list was built).
    std::vector<MeshSlot> _meshSlots;
    std::vector<MeshDraw> _meshDraws;
    std::size_t _meshHoles = 0;
    // The renderers started since the last collection, in start order; a stopped one leaves a hole,
    // dropped at once at the end, and the holes are closed up once they are half the list (collections
    // may not run at all).
    std::vector<MeshRenderer*> _arrivals;
    std::size_t _arrivalHoles = 0;
    // The draw list's mesh draws are kept from frame to frame, each rewritten when its pose or
    // material changes; they are laid out afresh, in slot order, when a renderer starts or stops
    // running or changes its mesh.
    bool _meshLayoutChanged = true;
    std::vector<Light*> _lights;
    std::vector<ParticleSystem*> _particleSystems;
    std::vector<EffectObject*> _effects;
};

}  // namespace holdout
