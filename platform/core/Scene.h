#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/SceneObject.h"

namespace holdout {

class World;

// A loaded scene: the root objects it owns. The world has the active scene (a level of the build) and
// the keep-alive scene, which holds the objects kept across scene loads.
class Scene {
public:
    Scene(World& world, int buildIndex, std::string path)
        : _world(world), _buildIndex(buildIndex), _path(std::move(path)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    World& GetWorld() const { return _world; }
    // -1 for the keep-alive scene.
    int BuildIndex() const { return _buildIndex; }
    const std::string& Path() const { return _path; }
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return _roots; }
    // Finds an object by a path of names from a root: "Canvas/WinScreen/Next".
    SceneObject* Find(std::string_view path) const;

private:
    friend class World;
    friend class SceneObject;

    World& _world;
    int _buildIndex;
    std::string _path;
    std::vector<std::unique_ptr<SceneObject>> _roots;
};

}  // namespace holdout
