/*
 * Keeps the tree of scene objects, in which an object with a parent or a scene is owned by the
 * list that SiblingList returns. Detached trees are built with AddChild and refresh their own
 * active flags. Once GetWorld finds a world through the scene, active changes and new components
 * are handed to it, and SetParent moves objects between the owning lists.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <cassert>

#include "platform/core/InternedText.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace holdout {

SceneObject::SceneObject(std::string_view name) : SceneObject(InternText(name)) {}

// Only the pointer is kept, so the string must outlive the object, as interned text does.
SceneObject::SceneObject(const std::string* internedName)
    : _id(HandleTable::Allocate(this)), _name(internedName) {}

void SceneObject::SetName(std::string_view name) {
    _name = InternText(name);
}

SceneObject::~SceneObject() {
    // Children and components go first, so that their handles read empty before this one does.
    _children.clear();
    _components.clear();
    HandleTable::Free(_id);
}

void SceneObject::SetLayer(int layer) {
    assert(layer >= 0 && layer < 32 && "physics layers are 0 to 31");
    _layer = static_cast<std::uint8_t>(layer);
}

World* SceneObject::GetWorld() const {
    return _scene ? &_scene->GetWorld() : nullptr;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    if (World* world = GetWorld()) {
        world->PropagateActive(*this);
        return;
    }
    // A detached tree has no hooks to run: only the cached flags follow.
    struct Refresh {
        static void Run(SceneObject& o) {
            // The object's own flag is settled before its children read it, so the walk must go
            // from the top down. A child switched on under an inactive parent gets false here, but
            // keeps its own _activeSelf.
            o._activeInHierarchy = o._activeSelf && (!o._parent || o._parent->_activeInHierarchy);
            for (const auto& child : o._children) Run(*child);
        }
    };
    Refresh::Run(*this);
}

std::vector<std::unique_ptr<SceneObject>>& SceneObject::SiblingList() {
    if (_parent) return _parent->_children;
    assert(_scene && "a detached root has no siblings");
    return _scene->_roots;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    assert(IsLive() && "only live objects are moved between parents; build detached trees with AddChild");
    if (parent == _parent) return;
    // Climbs from the new parent to its root. With A over B over C, moving A under C visits C, B,
    // then A and stops, since going on would make A its own ancestor.
    for (const SceneObject* p = parent; p; p = p->_parent) {
        assert(p != this && "an object cannot become its own descendant");
        if (p == this) return;
    }
    GetWorld()->TreesChanged();
    // The world values are read before the move, while the old parent still applies, because the
    // setters below run under the new one.
    const glm::vec3 position = _transform.GetPosition();
    const glm::quat rotation = _transform.GetRotation();
    const glm::vec3 scale = _transform.GetLossyScale();

    std::vector<std::unique_ptr<SceneObject>>& from = SiblingList();
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& o) { return o.get() == this; });
    assert(it != from.end() && "an object missing from its parent");
    // Taking the pointer out first keeps the object alive: erasing an entry that still owned it
    // would destroy this object inside its own method.
    std::unique_ptr<SceneObject> self = std::move(*it);
    from.erase(it);

    Scene* scene = parent ? parent->_scene : _scene;
    _parent = parent;
    (parent ? parent->_children : scene->_roots).push_back(std::move(self));
    // GetWorld and a root's SiblingList go by _scene, so the whole subtree must follow into the
    // new scene.
    if (scene != _scene) {
        struct Move {
            static void Run(SceneObject& o, Scene* s) {
                o._scene = s;
                for (const auto& child : o._children) Run(*child, s);
            }
        };
        Move::Run(*this, scene);
    }
    if (worldPositionStays) {
        _transform.SetPosition(position);
        _transform.SetRotation(rotation);
        // Per-axis scale: exact for unrotated or uniformly scaled parents, as close as a scale can be
        // otherwise.
        const glm::vec3 parentScale = parent ? parent->GetTransform().GetLossyScale() : glm::vec3(1.0f);
        _transform.SetLocalScale(scale / parentScale);
    }
    GetWorld()->PropagateActive(*this);
}

SceneObject& SceneObject::GetChild(std::size_t index) const {
    assert(index < _children.size() && "child index out of range");
    return *_children[index];
}

std::size_t SceneObject::GetSiblingIndex() const {
    if (!_parent && !_scene) return 0;
    const auto& siblings = const_cast<SceneObject*>(this)->SiblingList();
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return i;
    }
    return 0;
}

void SceneObject::SetSiblingIndex(std::size_t index) {
    if (!_parent && !_scene) return;
    std::vector<std::unique_ptr<SceneObject>>& siblings = SiblingList();
    const std::size_t from = GetSiblingIndex();
    // An index past the end means the last place. In A B C D, moving A from 0 to 2 gives B C A D;
    // the siblings passed over shift by one and keep their order.
    const std::size_t to = std::min(index, siblings.size() - 1);
    if (from < to) {
        std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + to + 1);
    } else if (to < from) {
        std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
    }
}

void SceneObject::SetAsLastSibling() {
    SetSiblingIndex(static_cast<std::size_t>(-1));
}

// Follows the path through direct children, one name per step, and the first match wins among
// equal names. An empty path gives this object, and a missing step gives null.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& child : current->_children) {
            if (*child->_name == name) {
                next = child.get();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(current);
}

SceneObject& SceneObject::AddChild(std::unique_ptr<SceneObject> child) {
    assert(!IsLive() && "live objects get children through World::CreateObject or SetParent");
    assert(!child->_parent && "the child already has a parent");
    child->_parent = this;
    child->_activeInHierarchy = child->_activeSelf && _activeInHierarchy;
    _children.push_back(std::move(child));
    return *_children.back();
}

Component& SceneObject::AttachComponent(std::unique_ptr<Component> component, const ClassInfo& info) {
    component->_object = this;
    component->_class = &info;
    component->_hooks = info.HookMask();
    _components.push_back(std::move(component));
    Component& attached = *_components.back();
    // Runs after the owner, class and hooks are set, so the world gets a component with these
    // filled in. Without a world, or while the object is being destroyed, the component is only
    // stored.
    if (World* world = GetWorld(); world && !_destroying) world->CreateComponent(attached);
    return attached;
}

}  // namespace holdout
