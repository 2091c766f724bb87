#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cstring>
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

// Asks for the first `lines` cache lines of an object.
void Prefetch(const void* object, int lines) {
    for (int line = 0; line < lines; ++line) __builtin_prefetch(static_cast<const char*>(object) + 64 * line);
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

// The local pose of a transform as its raw floats, for comparing bit for bit.
std::array<float, 10> PoseOf(const Transform& transform) {
    const glm::vec3& p = transform.GetLocalPosition();
    const glm::quat& q = transform.GetLocalRotation();
    const glm::vec3& s = transform.GetLocalScale();
    return {p.x, p.y, p.z, q.w, q.x, q.y, q.z, s.x, s.y, s.z};
}

std::array<float, 12> FloatsOf(const Affine& map) {
    return {map.x.x, map.x.y, map.x.z, map.y.x, map.y.y, map.y.z,
            map.z.x, map.z.y, map.z.z, map.t.x, map.t.y, map.t.z};
}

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
    renderer._drawSlot = _meshRenderers.size();
    _meshRenderers.push_back(&renderer);
    // A pose of all-zero bits, which no transform has (its rotation is a unit quaternion), so the
    // first collection makes the matrix.
    _meshPoses.emplace_back();
}

void RenderSystem::RemoveMeshRenderer(MeshRenderer& renderer) {
    const std::size_t slot = renderer._drawSlot;
    if (slot >= _meshRenderers.size() || _meshRenderers[slot] != &renderer) return;
    _meshRenderers[slot] = nullptr;
    if (++_meshHoles * 4 > _meshRenderers.size()) CloseMeshHoles();
}

void RenderSystem::CloseMeshHoles() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _meshRenderers.size(); ++i) {
        MeshRenderer* renderer = _meshRenderers[i];
        if (!renderer) continue;
        if (kept != i) {
            _meshRenderers[kept] = renderer;
            _meshPoses[kept] = _meshPoses[i];
        }
        renderer->_drawSlot = kept++;
    }
    _meshRenderers.resize(kept);
    _meshPoses.resize(kept);
    _meshHoles = 0;
}

void RenderSystem::CollectDraws(FrameDraws& draws) {
    DrawList& list = draws.scene;
    const PropertyIds& ids = Ids();
    ParentMaps parents;

    if (const Camera* camera = MainCamera()) FillCamera(*camera, list.camera);

    const std::size_t count = _meshRenderers.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Renderers, their objects and materials lie all over the heap; asking for them a few turns
        // ahead lets the loads overlap: first a renderer, then (once it is in) its object and material.
        if (i + 16 < count) Prefetch(_meshRenderers[i + 16], 4);
        if (i + 8 < count) {
            if (const MeshRenderer* ahead = _meshRenderers[i + 8]) {
                Prefetch(&ahead->Object(), 3);
                if (const Material* material = ahead->GetDrawnMaterial()) Prefetch(material, 4);
            }
        }
        const MeshRenderer* renderer = _meshRenderers[i];
        if (!renderer) continue;
        const Mesh* mesh = renderer->GetMesh();
        if (!mesh) continue;
        CachedPose& cached = _meshPoses[i];
        const Material* material = renderer->GetDrawnMaterial();
        // Without a material the cached defaults stand (white, no glow, no outline).
        const std::uint64_t stamp = material ? material->Stamp() : 0;
        if (material != cached.material || stamp != cached.stamp) {
            const Color* color = material ? material->FindColor(ids.color) : nullptr;
            const Color* emission = material ? material->FindColor(ids.emission) : nullptr;
            const float* outline = material ? material->FindFloat(ids.outline) : nullptr;
            cached.material = material;
            cached.stamp = stamp;
            cached.color = color ? *color : White;
            cached.emission = emission ? *emission : Black;
            cached.outline = outline ? *outline : 0.0f;
            const Material* second = renderer->GetDrawnMaterial(1);
            const Color* secondColor = second ? second->FindColor(ids.color) : nullptr;
            cached.secondColor = secondColor ? *secondColor : cached.color;
        }
        const SceneObject& object = renderer->Object();
        const Affine& parent = parents.Of(object.GetParent());
        const std::array<float, 10> local = PoseOf(object.GetTransform());
        const std::array<float, 12> parentFloats = FloatsOf(parent);
        if (std::memcmp(local.data(), cached.local.data(), sizeof local) != 0 ||
            std::memcmp(parentFloats.data(), cached.parent.data(), sizeof parentFloats) != 0) {
            cached.local = local;
            cached.parent = parentFloats;
            cached.world = parent.Then(Affine::Local(object.GetTransform())).Matrix();
        }
        const auto firstBone = static_cast<std::uint32_t>(list.bones.size());
        for (const Handle<SceneObject>& bone : renderer->Bones()) {
            const SceneObject* target = bone.Get();
            list.bones.push_back(target ? WorldMap(*target).Matrix() : cached.world);
        }
        list.meshes.push_back(MeshDraw{mesh, cached.world, material, cached.color, cached.emission,
                                       cached.outline, renderer->IsSkinned(), firstBone,
                                       static_cast<std::uint32_t>(list.bones.size()) - firstBone,
                                       cached.secondColor});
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
