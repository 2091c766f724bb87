#include "platform/render/MeshRenderer.h"

#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace holdout {

void MeshRenderer::OnEnable() {
    _mesh = holdout::Mesh::Find(Mesh);
    _skinned = dynamic_cast<const SkinnedMeshRenderer*>(this) != nullptr;
    _system = GetWorld().GetSystem<RenderSystem>();
    if (_system) _system->AddMeshRenderer(*this);
}

void MeshRenderer::SetMesh(std::string name) {
    Mesh = std::move(name);
    _mesh = holdout::Mesh::Find(Mesh);
}

void MeshRenderer::OnDisable() {
    if (_system) _system->RemoveMeshRenderer(*this);
    _system = nullptr;
}

void MeshRenderer::Register(Registry& registry) {
    registry.Add<MeshRenderer>("MeshRenderer").Inherit<Renderer>().Field<&MeshRenderer::Mesh>("Mesh");
}

}  // namespace holdout
