#include "platform/render/MeshRenderer.h"

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace holdout {

// Destroying a renderer frees its bones, its mesh name and its materials one after another, and each
// free writes into its block; a level's teardown destroys thousands of renderers whose blocks are out of
// the cache, so all of them are asked for first and their waits overlap. The teardown switches a tree's
// components off before it destroys any of them, so OnDisable asks too, and the blocks have the rest of
// the tree's teardown to arrive in.
MeshRenderer::~MeshRenderer() {
    PrefetchStorage();
}

void MeshRenderer::PrefetchStorage() const {
    __builtin_prefetch(_bones.data(), 1);
    __builtin_prefetch(Mesh.data(), 1);
    Renderer::PrefetchStorage();
}

void MeshRenderer::OnEnable() {
    _mesh = holdout::Mesh::Find(Mesh);
    _skinned = dynamic_cast<const SkinnedMeshRenderer*>(this) != nullptr;
    FindBones();
    _system = GetWorld().GetSystem<RenderSystem>();
    if (_system) _system->AddMeshRenderer(*this);
}

void MeshRenderer::SetMesh(std::string name) {
    Mesh = std::move(name);
    _mesh = holdout::Mesh::Find(Mesh);
    FindBones();
    if (_system) _system->MeshChanged(*this);
}

void MeshRenderer::FindBones() {
    _bones.clear();
    if (!_skinned || !_mesh) return;
    const SceneObject* root = Object().GetParent() ? Object().GetParent() : &Object();
    _bones.reserve(_mesh->Bones().size());
    for (const std::string& path : _mesh->Bones()) _bones.emplace_back(root->Find(path));
}

void MeshRenderer::OnDisable() {
    PrefetchStorage();
    if (_system) _system->RemoveMeshRenderer(*this);
    _system = nullptr;
}

void MeshRenderer::Register(Registry& registry) {
    registry.Add<MeshRenderer>("MeshRenderer").Inherit<Renderer>().Field<&MeshRenderer::Mesh>("Mesh");
}

}  // namespace holdout
