#pragma once

// Worlds for the physics benchmarks: the physics classes registered, a build of one empty scene, and
// optionally a layer collision matrix in the level data.

#include <map>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsClasses.h"
#include "platform/scene/Content.h"
#include "platform/scene/FileSource.h"

namespace holdout::bench {

inline void RegisterPhysics() {
    static const bool registered = [] {
        Log::SetEcho(false);
        RegisterPhysicsClasses(Registry::Get());
        return true;
    }();
    (void)registered;
}

// `matrix`: the text of assets/LayerCollisionMatrix.json, or "" for none (every layer meets every layer).
inline std::unique_ptr<Content> MakePhysicsContent(const std::string& matrix = "") {
    std::map<std::string, std::string> files{
        {"build.json", R"({"scenes": ["scenes/main.json"]})"},
        {"scenes/main.json", R"({"objects": []})"},
    };
    if (!matrix.empty()) files["assets/LayerCollisionMatrix.json"] = matrix;
    return std::make_unique<Content>(std::make_unique<MemorySource>(std::move(files)));
}

// A world on `content` with its one scene loaded.
inline std::unique_ptr<World> MakePhysicsWorld(const Content& content) {
    RegisterPhysics();
    auto world = std::make_unique<World>(content);
    world->LoadSceneNow(0);
    return world;
}

}  // namespace holdout::bench
