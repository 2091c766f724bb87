/*
 * Lists running skyboxes in the world's RenderSystem and hands out a sky's own material. The
 * skybox enabled first is the current one; when it is disabled, the next in the list takes over.
 */
#include "platform/render/Skybox.h"

#include <algorithm>

#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

namespace holdout {

void Skybox::Register(Registry& registry) {
    registry.Add<Skybox>("Skybox").Field<&Skybox::Material>("Material");
}

Skybox* Skybox::Current(World& world) {
    const RenderSystem* system = world.GetSystem<RenderSystem>();
    return system && !system->Skyboxes().empty() ? system->Skyboxes().front() : nullptr;
}

holdout::Material& Skybox::GetMaterial() {
    // The flag marks the copy as made even when no asset is set; an asset set after the first call
    // is not picked up.
    if (!_hasOwn) {
        if (Material) _own = *Material.Get();
        _hasOwn = true;
    }
    return _own;
}

void Skybox::OnEnable() {
    _system = GetWorld().GetSystem<RenderSystem>();
    if (_system) _system->_skyboxes.push_back(this);
}

void Skybox::OnDisable() {
    if (_system) std::erase(_system->_skyboxes, this);
    _system = nullptr;
}

}  // namespace holdout
