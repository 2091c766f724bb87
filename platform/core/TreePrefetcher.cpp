#include "platform/core/TreePrefetcher.h"

#include "platform/core/Prefetch.h"
#include "platform/core/SceneObject.h"

namespace holdout {

namespace {
// What destroying a component reads first: its vtable pointer, handle, flags and hook list places.
constexpr std::size_t ComponentBytes = 2 * 64;

template <typename T>
void PrefetchList(const std::vector<T>& list) {
    PrefetchLinesForWrite(list.data(), list.size() * sizeof(T));
}
}  // namespace

void TreePrefetcher::Advance(const std::vector<std::unique_ptr<SceneObject>>& roots) {
    if (roots.empty()) return;
    const std::size_t last = roots.size() - 1;
    // The walks of the roots between the one destroyed now and the one started below go a hop further;
    // one that is not that root's walk (the first call, or after Forget) starts now.
    for (std::size_t back = 1; back < Ahead && back <= last; ++back) {
        const std::size_t index = last - back;
        Walk& walk = _walks[index % Ahead];
        const SceneObject* root = roots[index].get();
        if (walk.root == root) {
            Step(walk);
        } else {
            Start(walk, root);
        }
    }
    // The walk of the root destroyed now is done with; its place goes to the root `Ahead` before it.
    Walk& freed = _walks[last % Ahead];
    if (last >= Ahead) {
        Start(freed, roots[last - Ahead].get());
    } else {
        freed.root = nullptr;
    }
}

void TreePrefetcher::Forget() {
    for (Walk& walk : _walks) walk.root = nullptr;
}

void TreePrefetcher::Start(Walk& walk, const SceneObject* root) {
    walk.root = root;
    walk.objects.assign(1, root);
    walk.components.clear();
    walk.listsAsked = false;
    PrefetchLinesForWrite(root, sizeof(SceneObject));
}

void TreePrefetcher::Step(Walk& walk) {
    if (!walk.listsAsked) {
        // The level's objects have arrived: ask for their lists and slots, and for the slots of the
        // components asked for with them.
        for (const SceneObject* object : walk.objects) {
            PrefetchList(object->Children());
            PrefetchList(object->Components());
            HandleTable::Prefetch(object->Id());
        }
        for (const Component* component : walk.components) HandleTable::Prefetch(component->Id());
        walk.components.clear();
        walk.listsAsked = true;
        return;
    }
    // The lists have arrived: ask for the next level's objects and this level's components.
    walk.children.clear();
    for (const SceneObject* object : walk.objects) {
        for (const auto& child : object->Children()) {
            PrefetchLinesForWrite(child.get(), sizeof(SceneObject));
            walk.children.push_back(child.get());
        }
        for (const auto& component : object->Components()) {
            PrefetchLinesForWrite(component.get(), ComponentBytes);
            walk.components.push_back(component.get());
        }
    }
    walk.objects.swap(walk.children);
    walk.listsAsked = false;
}

}  // namespace holdout
