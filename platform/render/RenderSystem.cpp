#include "platform/render/RenderSystem.h"

#include <cassert>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/SceneObject.h"
#include "platform/core/Tags.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/EffectObject.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Skybox.h"

namespace holdout {

namespace {

// An affine map: three axis columns and a translation. World matrices are built from these, written
// out, since they are made for every drawn object that moved.
struct Affine {
    glm::vec3 x, y, z, t;

    // Translation * rotation * scale of a transform's local pose.
    static Affine Local(const Transform& transform) {
        const glm::quat& q = transform.GetLocalRotation();
        const glm::vec3& s = transform.GetLocalScale();
        const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
        const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
        const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
        return Affine{glm::vec3(1 - 2 * (yy + zz), 2 * (xy + wz), 2 * (xz - wy)) * s.x,
                      glm::vec3(2 * (xy - wz), 1 - 2 * (xx + zz), 2 * (yz + wx)) * s.y,
                      glm::vec3(2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy)) * s.z,
                      transform.GetLocalPosition()};
    }

    glm::vec3 Apply(const glm::vec3& v) const { return x * v.x + y * v.y + z * v.z; }

    // This map after `inner`.
    Affine Then(const Affine& inner) const {
        return Affine{Apply(inner.x), Apply(inner.y), Apply(inner.z), Apply(inner.t) + t};
    }

    glm::mat4 Matrix() const {
        return glm::mat4(glm::vec4(x, 0.0f), glm::vec4(y, 0.0f), glm::vec4(z, 0.0f), glm::vec4(t, 1.0f));
    }
};

// How many renderers ahead the collection asks for the memory it is about to read.
constexpr std::size_t PrefetchAhead = 8;

// Asks for the cache lines of `bytes` bytes (at most a line's worth, so at most two lines) from `start`.
void Prefetch(const void* start, std::size_t bytes) {
    __builtin_prefetch(start);
    __builtin_prefetch(static_cast<const char*>(start) + bytes - 1);
}

constexpr Color White{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color Black{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Affine Identity{glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1), glm::vec3(0)};

Affine WorldMap(const SceneObject& object) {
    Affine map = Affine::Local(object.GetTransform());
    for (const SceneObject* parent = object.GetParent(); parent; parent = parent->GetParent())
        map = Affine::Local(parent->GetTransform()).Then(map);
    return map;
}

// World maps of parents, remembering the last one asked for: the parts of one rig come one after
// another in the lists, and share it. The scene does not change while the draw list is filled.
class ParentMaps {
public:
    const Affine& Of(const SceneObject* parent) {
        if (parent != _last) {
            _map = parent ? WorldMap(*parent) : Identity;
            _last = parent;
        }
        return _map;
    }

private:
    const SceneObject* _last = nullptr;
    Affine _map = Identity;
};

struct PropertyIds {
    int color = Material::MainColorId();
    int emission = Material::PropertyId("_EmissionColor");
    int outline = Material::PropertyId("_OutlineSize");
    int tint = Material::PropertyId("_Tint");
    int rotation = Material::PropertyId("_Rotation");
};

const PropertyIds& Ids() {
    static const PropertyIds ids;
    return ids;
}

void FillCamera(const Camera& camera, DrawCamera& out) {
    const Transform& transform = camera.GetTransform();
    const glm::vec3 position = transform.GetPosition();
    const glm::quat rotation = transform.GetRotation();
    out.present = true;
    out.position = position;
    out.forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    out.fieldOfView = camera.FieldOfView;
    out.nearClip = camera.NearClip;
    out.farClip = camera.FarClip;
    out.aspect = camera.GetAspect();
    out.view = glm::lookAtLH(position, position + out.forward, rotation * glm::vec3(0.0f, 1.0f, 0.0f));
    out.projection =
        glm::perspectiveLH_NO(glm::radians(out.fieldOfView), out.aspect, out.nearClip, out.farClip);
}

}  // namespace

Camera* RenderSystem::MainCamera() const {
    static const TagId mainCamera = Tags::Intern("MainCamera");
    for (Camera* camera : _cameras) {
        if (camera->Object().CompareTag(mainCamera)) return camera;
    }
    return nullptr;
}

void RenderSystem::AddMeshRenderer(MeshRenderer& renderer) {
    renderer._drawArriving = true;
    renderer._drawSlot = _arrivals.size();
    _arrivals.push_back(&renderer);
}

void RenderSystem::EnterArrivals() {
    for (MeshRenderer* renderer : _arrivals)
        if (renderer) EnterMeshRenderer(*renderer);
    _arrivals.clear();
    _arrivalHoles = 0;
}

void RenderSystem::EnterMeshRenderer(MeshRenderer& renderer) {
    renderer._drawArriving = false;
    renderer._drawSlot = _meshSlots.size();
    // Noted at mark 0, below every transform's, so the first collection makes the matrix.
    _meshSlots.push_back(MeshSlot{.renderer = &renderer,
                                  .object = &renderer.Object(),
                                  .drawn = renderer.GetMesh() != nullptr,
                                  .skinned = renderer.IsSkinned()});
    MeshDraw& draw = _meshDraws.emplace_back();
    draw.mesh = renderer.GetMesh();
    draw.skinned = renderer.IsSkinned();
    _meshLayoutChanged = true;
}

void RenderSystem::MeshChanged(const MeshRenderer& renderer) {
    // An arrival reads its mesh when it enters.
    if (renderer._drawArriving) return;
    const std::size_t slot = renderer._drawSlot;
    if (slot >= _meshSlots.size() || _meshSlots[slot].renderer != &renderer) return;
    _meshSlots[slot].drawn = renderer.GetMesh() != nullptr;
    _meshDraws[slot].mesh = renderer.GetMesh();
    _meshLayoutChanged = true;
}

void RenderSystem::RemoveMeshRenderer(MeshRenderer& renderer) {
    if (renderer._drawArriving) {
        renderer._drawArriving = false;
        const std::size_t place = renderer._drawSlot;
        if (place >= _arrivals.size() || _arrivals[place] != &renderer) return;
        _arrivals[place] = nullptr;
        ++_arrivalHoles;
        while (!_arrivals.empty() && !_arrivals.back()) {
            _arrivals.pop_back();
            --_arrivalHoles;
        }
        if (_arrivalHoles * 2 > _arrivals.size()) CloseArrivalHoles();
        return;
    }
    const std::size_t slot = renderer._drawSlot;
    if (slot >= _meshSlots.size() || _meshSlots[slot].renderer != &renderer) return;
    _meshSlots[slot] = MeshSlot{};
    _meshLayoutChanged = true;
    ++_meshHoles;
    // Holes at the end go at once: a level torn down stops its renderers about last first, so the
    // list shrinks from its end and is seldom closed up.
    while (!_meshSlots.empty() && !_meshSlots.back().renderer) {
        _meshSlots.pop_back();
        _meshDraws.pop_back();
        --_meshHoles;
    }
    if (_meshHoles * 4 > _meshSlots.size()) CloseMeshHoles();
}

void RenderSystem::CloseMeshHoles() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _meshSlots.size(); ++i) {
        MeshRenderer* renderer = _meshSlots[i].renderer;
        if (!renderer) continue;
        if (kept != i) {
            _meshSlots[kept] = _meshSlots[i];
            _meshDraws[kept] = _meshDraws[i];
        }
        renderer->_drawSlot = kept++;
    }
    _meshSlots.resize(kept);
    _meshDraws.resize(kept);
    _meshHoles = 0;
}

void RenderSystem::CloseArrivalHoles() {
    std::size_t kept = 0;
    for (MeshRenderer* renderer : _arrivals) {
        if (!renderer) continue;
        renderer->_drawSlot = kept;
        _arrivals[kept++] = renderer;
    }
    _arrivals.resize(kept);
    _arrivalHoles = 0;
}

void RenderSystem::CollectDraws(FrameDraws& draws) {
    if (!_arrivals.empty()) EnterArrivals();
    DrawList& list = draws.scene;
    const PropertyIds& ids = Ids();
    ParentMaps parents;

    if (const Camera* camera = MainCamera()) FillCamera(*camera, list.camera);

    const bool layOut = _meshLayoutChanged || draws.fresh;
    _meshLayoutChanged = false;
    if (layOut) list.meshes.clear();
    const std::size_t count = _meshSlots.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Renderers, their objects and materials lie all over the heap: asking a few turns ahead for
        // the lines the checks below read lets those loads overlap. Every address comes from the slot
        // itself (the material is the one read last, almost always the one drawn now), so no prefetch
        // waits for another load.
        if (i + PrefetchAhead < count) {
            const MeshSlot& ahead = _meshSlots[i + PrefetchAhead];
            if (ahead.renderer) {
                // The shared materials and the own copies, side by side.
                Prefetch(&ahead.renderer->Materials, 2 * sizeof ahead.renderer->Materials);
                // The object's parent and its transform's marks.
                Prefetch(ahead.object, 16);
                Prefetch(&ahead.object->GetTransform(), 24);
                // A material keeps its stamp last.
                if (ahead.material) Prefetch(reinterpret_cast<const char*>(ahead.material + 1) - 8, 8);
            }
        }
        MeshSlot& slot = _meshSlots[i];
        if (!slot.drawn) continue;
        const MeshRenderer& renderer = *slot.renderer;
        bool changed = false;
        const Material* material = renderer.GetDrawnMaterial();
        // Without a material the draw keeps the defaults (white, no glow, no outline).
        const std::uint64_t stamp = material ? material->Stamp() : 0;
        if (material != slot.material || stamp != slot.stamp) {
            MeshDraw& draw = _meshDraws[i];
            const Color* color = material ? material->FindColor(ids.color) : nullptr;
            const Color* emission = material ? material->FindColor(ids.emission) : nullptr;
            const float* outline = material ? material->FindFloat(ids.outline) : nullptr;
            slot.material = material;
            slot.stamp = stamp;
            draw.material = material;
            draw.color = color ? *color : White;
            draw.emission = emission ? *emission : Black;
            draw.outlineSize = outline ? *outline : 0.0f;
            const Material* second = renderer.GetDrawnMaterial(1);
            const Color* secondColor = second ? second->FindColor(ids.color) : nullptr;
            draw.secondColor = secondColor ? *secondColor : draw.color;
            changed = true;
        }
        // Every change of a pose takes a new mark, so a world mark at or below the one noted means
        // that neither this pose nor a parent's has changed: the matrix made then still holds.
        const Transform& transform = slot.object->GetTransform();
        if (transform.WorldMark() > slot.poseMark) {
            slot.poseMark = Transform::LatestMark();
            _meshDraws[i].world =
                parents.Of(slot.object->GetParent()).Then(Affine::Local(transform)).Matrix();
            changed = true;
        }
        // Skinned renderers add their bones in slot order, the same number every frame, so each draw's
        // bone range holds until the list is laid out again.
        const auto firstBone = static_cast<std::uint32_t>(list.bones.size());
        if (slot.skinned) {
            for (const Handle<SceneObject>& bone : renderer.Bones()) {
                const SceneObject* target = bone.Get();
                list.bones.push_back(target ? WorldMap(*target).Matrix() : _meshDraws[i].world);
            }
        }
        if (layOut) {
            MeshDraw& draw = _meshDraws[i];
            draw.firstBone = firstBone;
            draw.boneCount = static_cast<std::uint32_t>(list.bones.size()) - firstBone;
            slot.listIndex = static_cast<std::uint32_t>(list.meshes.size());
            list.meshes.push_back(draw);
        } else if (changed) {
            list.meshes[slot.listIndex] = _meshDraws[i];
        }
        assert(list.meshes[slot.listIndex].firstBone == firstBone && "a bone range moved");
    }

    for (const Light* light : _lights) {
        LightDraw& draw = list.lights.emplace_back();
        const Transform& transform = light->GetTransform();
        draw.type = light->GetLightType();
        draw.position = transform.GetPosition();
        draw.direction = transform.Forward();
        draw.color = light->Color;
        draw.intensity = light->Intensity;
        draw.range = light->Range;
    }

    if (!_skyboxes.empty()) {
        list.sky.present = true;
        list.sky.material = _skyboxes.front()->GetDrawnMaterial();
        if (const Material* material = list.sky.material) {
            list.sky.tint = material->GetColor(ids.tint);
            list.sky.rotation = material->GetFloat(ids.rotation);
        }
    }

    const float step = _world.GetTime().deltaTime;
    for (ParticleSystem* particles : _particleSystems) particles->Advance(step, list);

    for (const EffectObject* effect : _effects)
        list.effects.push_back(EffectDraw{WorldMap(effect->Object()).Matrix()});
}

}  // namespace holdout
