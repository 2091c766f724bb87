/*
 * Copies trees in two passes. The first walks each source tree depth first, building every object
 * and component and noting a pair of source id and copy id for each. The second runs once all
 * trees are copied: it sorts the pairs by source index and rewrites the reference fields and
 * listener targets of the copied components through them. Both kinds of Clone empty the shared map
 * and list first, so no pair of an earlier call can redirect a later copy.
 */
#include "platform/core/TreeCloner.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"

namespace holdout {

std::unique_ptr<SceneObject> TreeCloner::Clone(const SceneObject& root) {
    _map.clear();
    _copies.clear();
    std::unique_ptr<SceneObject> copy = CopyTree(root);
    RedirectAll();
    return copy;
}

std::vector<std::unique_ptr<SceneObject>> TreeCloner::Clone(
    std::span<const std::unique_ptr<SceneObject>> roots) {
    _map.clear();
    _copies.clear();
    std::vector<std::unique_ptr<SceneObject>> copies;
    copies.reserve(roots.size());
    for (const auto& root : roots) copies.push_back(CopyTree(*root));
    // Waits until the last root is copied, since a component of the first root may refer to an
    // object of the last, whose copy id is not known earlier.
    RedirectAll();
    return copies;
}

void TreeCloner::RedirectAll() {
    // Redirect searches by index with a binary search, so the map must be in this order before the
    // first lookup.
    std::sort(_map.begin(), _map.end(),
              [](const auto& a, const auto& b) { return a.first.index < b.first.index; });
    for (Component* component : _copies) RedirectReferences(*component);
}

std::unique_ptr<SceneObject> TreeCloner::CopyTree(const SceneObject& source) {
    std::unique_ptr<SceneObject> copy(new SceneObject(source._name));
    copy->_tag = source._tag;
    copy->_layer = source._layer;
    copy->_activeSelf = source._activeSelf;
    // Taken over as it stands in the source; World::EnterScene works it out anew for the place the
    // copy gets.
    copy->_activeInHierarchy = source._activeInHierarchy;
    copy->_transform.CopyPoseFrom(source._transform);
    _map.emplace_back(source.Id(), copy->Id());
    copy->_components.reserve(source._components.size());
    for (const auto& component : source._components) {
        const ClassInfo& info = component->Class();
        assert(info.CanClone() && "a component class that cannot be copied was put in a copied tree");
        std::unique_ptr<Component> copied = info.CloneComponent(*component);
        _map.emplace_back(component->Id(), copied->Id());
        // The raw pointer stays good after the move below, as only the ownership passes to the
        // object.
        _copies.push_back(copied.get());
        copy->AttachComponent(std::move(copied), info);
    }
    copy->_children.reserve(source._children.size());
    for (const auto& child : source._children) {
        std::unique_ptr<SceneObject> childCopy = CopyTree(*child);
        childCopy->_parent = copy.get();
        copy->_children.push_back(std::move(childCopy));
    }
    return copy;
}

HandleId TreeCloner::Redirect(HandleId id) const {
    if (id.IsNull()) return id;
    auto it =
        std::lower_bound(_map.begin(), _map.end(), id.index,
                         [](const auto& entry, std::uint32_t index) { return entry.first.index < index; });
    // The whole id must match: one that shares just the index with a copied id is kept as it is,
    // like any id from outside the trees.
    if (it != _map.end() && it->first == id) return it->second;
    return id;
}

void TreeCloner::RedirectReferences(Component& copy) const {
    for (const FieldInfo* field : copy.Class().ReferenceFields()) {
        void* storage = field->access(static_cast<void*>(&copy));
        // An event holds a list of listeners rather than a bare id, so each listener's target is
        // redirected on its own.
        if (field->type == ValueType::Event) {
            for (WiredListener& listener : static_cast<EventBase*>(storage)->MutableListeners()) {
                listener.target = Handle<Component>::FromId(Redirect(listener.target.Id()));
            }
        } else if (field->list) {
            const std::size_t count = field->list->size(storage);
            for (std::size_t i = 0; i < count; ++i) {
                auto* id = static_cast<HandleId*>(field->list->at(storage, i));
                *id = Redirect(*id);
            }
        } else {
            auto* id = static_cast<HandleId*>(storage);
            *id = Redirect(*id);
        }
    }
}

}  // namespace holdout
