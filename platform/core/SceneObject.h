#pragma once

// A named object in a scene: its transform, place in the hierarchy, tag, physics layer, active flag and
// components. A parent owns its children in sibling order; a scene owns its root objects.
//
// Names are interned: every copy of a template's object points at the one text of its name, so that a
// horde of copies holds no name text of its own and copying one copies a pointer.
//
// An object that is not in a scene (a template's prototype, or a tree being built) is "detached": its
// components exist with their data but get no hooks until the tree enters a live scene.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"
#include "platform/core/Tags.h"
#include "platform/core/Transform.h"

namespace holdout {

class Scene;
class World;

class SceneObject {
public:
    explicit SceneObject(std::string_view name = "Object");
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    HandleId Id() const { return _id; }
    const std::string& GetName() const { return *_name; }
    void SetName(std::string_view name);

    TagId GetTag() const { return _tag; }
    const std::string& GetTagName() const { return Tags::Name(_tag); }
    void SetTag(TagId tag) { _tag = tag; }
    void SetTag(std::string_view tag) { _tag = Tags::Intern(tag); }
    bool CompareTag(TagId tag) const { return _tag == tag; }

    // Physics layer, 0 to 31.
    int GetLayer() const { return _layer; }
    void SetLayer(int layer);

    bool IsActiveSelf() const { return _activeSelf; }
    bool IsActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    SceneObject* GetParent() const { return _parent; }
    // Moves this object under another parent (nullptr: to the roots of its scene). With
    // worldPositionStays the world pose is kept, otherwise the local pose.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const { return _children.size(); }
    SceneObject& GetChild(std::size_t index) const;
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();
    // Finds a descendant by a path of child names separated by '/'.
    SceneObject* Find(std::string_view path) const;

    // For building detached trees: appends a child and returns it.
    SceneObject& AddChild(std::unique_ptr<SceneObject> child);

    Scene* GetScene() const { return _scene; }
    World* GetWorld() const;
    bool IsLive() const { return _scene != nullptr; }

    template <typename T>
    T& AddComponent() {
        auto component = std::make_unique<T>();
        T& added = *component;
        AttachComponent(std::move(component), ClassInfo::Of<T>());
        return added;
    }
    Component& AttachComponent(std::unique_ptr<Component> component, const ClassInfo& info);

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (T* typed = dynamic_cast<T*>(c.get())) return typed;
        }
        return nullptr;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return _children; }

private:
    friend class World;
    friend class Scene;
    friend class TreeCloner;

    // A copy's object, named with the source's interned name.
    explicit SceneObject(const std::string* internedName);

    std::vector<std::unique_ptr<SceneObject>>& SiblingList();

    HandleId _id;
    SceneObject* _parent = nullptr;
    Scene* _scene = nullptr;
    const std::string* _name;
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    Transform _transform{*this};
    TagId _tag = Tags::Untagged;
    std::uint8_t _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _keepAlive = false;
    bool _destroying = false;
};

template <typename T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : _children) {
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <typename T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->_parent) {
        if (T* found = o->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <typename T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (const auto& c : _components) {
        if (T* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
    }
    for (const auto& child : _children) child->GetComponentsInChildren(out, includeInactive);
}

}  // namespace holdout
