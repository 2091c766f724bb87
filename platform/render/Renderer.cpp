/*
 * Hands out a renderer's materials, shared or copied. The first GetMaterials call fills _own, and
 * from then on GetDrawnMaterial reads _own alone, so later changes to the Materials list no longer
 * show.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Prefetch.h"
#include "platform/core/Registry.h"

namespace holdout {

void Renderer::Register(Registry& registry) {
    registry.Add<Renderer>("Renderer").Field<&Renderer::Materials>("Materials");
}

void Renderer::PrefetchStorage() const {
    __builtin_prefetch(Materials.data(), 1);
    // Destroying the copies reads every one of them.
    PrefetchLinesForWrite(_own.data(), _own.size() * sizeof(Material));
}

const Material* Renderer::GetSharedMaterial() const {
    return Materials.empty() ? nullptr : Materials.front().Get();
}

const Material* Renderer::GetDrawnMaterial(std::size_t index) const {
    if (!_own.empty()) return index < _own.size() ? &_own[index] : nullptr;
    return index < Materials.size() ? Materials[index].Get() : nullptr;
}

Material& Renderer::GetMaterial() {
    return GetMaterials().front();
}

std::vector<Material>& Renderer::GetMaterials() {
    if (_own.empty()) {
        _own.reserve(Materials.size());
        // An unset reference still gets a plain material, so that copy i stands for Materials[i].
        for (const AssetRef<Material>& shared : Materials)
            _own.push_back(shared ? *shared.Get() : Material());
        // Keeps front() valid for GetMaterial.
        if (_own.empty()) _own.emplace_back();
    }
    return _own;
}

}  // namespace holdout
