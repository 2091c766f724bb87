#pragma once

// A small test world: level data given inline as file texts, a world on the fixed clock, and helpers to
// step frames. Files default to a one-scene build whose scene is "scenes/main.json".

#include <initializer_list>
#include <map>
#include <memory>
#include <string>

#include "platform/core/World.h"
#include "platform/scene/Content.h"
#include "platform/scene/FileSource.h"

namespace holdout::test {

// Registers the platform's and the game's classes once per test process.
void RegisterAllClasses();

class TestWorld {
public:
    using Files = std::map<std::string, std::string>;

    // `files` maps paths under the data root to their text. A missing "build.json" becomes a build of
    // every scene file given, in path order; a build with no scene file gets an empty "scenes/main.json".
    explicit TestWorld(Files files, WorldSettings settings = {});
    TestWorld(std::initializer_list<Files::value_type> files, WorldSettings settings = {})
        : TestWorld(Files(files), settings) {}

    Content& GetContent() { return *_content; }
    World& GetWorld() { return *_world; }
    World* operator->() { return _world.get(); }

    // Loads scene 0 (or the given index) at once, as start-up does.
    TestWorld& Start(int buildIndex = 0);
    void Step(int frames = 1);

private:
    std::unique_ptr<Content> _content;
    std::unique_ptr<World> _world;
};

}  // namespace holdout::test
