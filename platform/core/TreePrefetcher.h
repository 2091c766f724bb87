#pragma once

// Asks ahead for the memory that destroying a scene's roots will touch.
//
// A scene is torn down root after root, last first, and each root's objects, components, their lists
// and their handle slots lie all over the heap: destroying a large level waits on memory for nearly
// every one of them. While the world destroys one root, this walks each of the next roots' trees one
// hop further (an object, then its lists of children and components, then those children and
// components and their slots), asking for each line without waiting for it, so that by the time a root
// is destroyed its tree is in the cache.
//
// It keeps pointers to objects of roots not yet destroyed between calls. Objects are freed only when
// their tree is destroyed, and they move into another tree only through a change of parent: the world
// calls Forget whenever the trees may have changed shape (a parent changed, a root added or moved away)
// and this starts its walks again from the roots.

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace holdout {

class Component;
class SceneObject;

class TreePrefetcher {
public:
    // Called before roots.back() is destroyed: starts the walk of the root `Ahead` places before it and
    // takes every walk in between a hop further.
    void Advance(const std::vector<std::unique_ptr<SceneObject>>& roots);
    // Drops every walk: the trees may have changed shape.
    void Forget();

private:
    // How many roots ahead the walks reach. Each level of a tree takes two hops, so a tree of depth d
    // is in the cache after 2d calls; a zombie's is five levels deep.
    static constexpr std::size_t Ahead = 12;

    // The walk of one root: the objects of the level asked for last, whose lists have been asked for
    // too once listsAsked is set, and the components asked for with them, whose slots come next.
    struct Walk {
        const SceneObject* root = nullptr;
        std::vector<const SceneObject*> objects;
        std::vector<const SceneObject*> children;
        std::vector<const Component*> components;
        bool listsAsked = false;
    };

    static void Start(Walk& walk, const SceneObject* root);
    static void Step(Walk& walk);

    // The walk of the root at index i is _walks[i % Ahead].
    std::array<Walk, Ahead> _walks;
};

}  // namespace holdout
