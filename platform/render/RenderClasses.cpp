/*
 * Runs the Register of each render class and adds a factory that makes a RenderSystem for a world.
 * Each base is registered before the class that inherits its fields: Renderer, then MeshRenderer,
 * then SkinnedMeshRenderer.
 */
#include "platform/render/RenderClasses.h"

#include "platform/render/Camera.h"
#include "platform/render/EffectObject.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Skybox.h"

namespace holdout {

void RegisterRenderClasses(Registry& registry) {
    Material::Register(registry);
    Camera::Register(registry);
    Renderer::Register(registry);
    MeshRenderer::Register(registry);
    SkinnedMeshRenderer::Register(registry);
    Light::Register(registry);
    ParticleSystem::Register(registry);
    EffectObject::Register(registry);
    Skybox::Register(registry);
    // Cameras and skyboxes look this system up when enabled; in a world without it, Camera::Main
    // and Skybox::Current return nullptr.
    WorldSystem::AddKind([](World& world) { return std::make_unique<RenderSystem>(world); });
}

}  // namespace holdout
