#include "platform/render/RenderSystem.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/SceneObject.h"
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

// Translation * rotation * scale, written out: this runs for every drawn object every frame.
glm::mat4 Compose(const Transform& transform) {
    glm::mat4 m = glm::mat4_cast(transform.GetLocalRotation());
    const glm::vec3& scale = transform.GetLocalScale();
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = glm::vec4(transform.GetLocalPosition(), 1.0f);
    return m;
}

glm::mat4 WorldMatrix(const SceneObject& object) {
    glm::mat4 world = Compose(object.GetTransform());
    for (const SceneObject* parent = object.GetParent(); parent; parent = parent->GetParent())
        world = Compose(parent->GetTransform()) * world;
    return world;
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

void RenderSystem::CollectDraws(FrameDraws& draws) {
    DrawList& list = draws.scene;
    const PropertyIds& ids = Ids();

    if (const Camera* camera = Camera::Main(_world)) FillCamera(*camera, list.camera);

    for (const MeshRenderer* renderer : _meshRenderers) {
        if (!renderer->GetMesh()) continue;
        MeshDraw& draw = list.meshes.emplace_back();
        draw.mesh = renderer->GetMesh();
        draw.world = WorldMatrix(renderer->Object());
        draw.material = renderer->GetDrawnMaterial();
        if (draw.material) {
            draw.color = draw.material->GetColor(ids.color);
            if (draw.material->HasColor(ids.emission)) draw.emission = draw.material->GetColor(ids.emission);
            draw.outlineSize = draw.material->GetFloat(ids.outline);
        }
        draw.skinned = renderer->IsSkinned();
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
        list.effects.push_back(EffectDraw{WorldMatrix(effect->Object())});
}

}  // namespace holdout
