#include "game/enemies/EnvSpawner.h"

#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/Skybox.h"

namespace holdout {

void EnvSpawner::Register(Registry& registry) {
    registry.Add<EnvSpawner>("EnvSpawner").Field<&EnvSpawner::EnvironmentPrefab>("EnvironmentPrefab");
}

void EnvSpawner::OnCreate() {
    World& world = GetWorld();
    world.GetRandom().Seed(world.ActiveSceneIndex());
}

void EnvSpawner::OnFirstFrame() {
    World& world = GetWorld();
    if (EnvironmentPrefab) world.Instantiate(*EnvironmentPrefab.Get());
    // Drawn even without a sky, so the draws after it do not depend on whether the level has one.
    const float turn = world.GetRandom().Range(0.0f, 360.0f);
    if (Skybox* sky = Skybox::Current(world))
        sky->GetMaterial().SetFloat(Material::PropertyId("_Rotation"), turn);
}

}  // namespace holdout
