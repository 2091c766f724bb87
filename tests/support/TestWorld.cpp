/*
 * Turns a map of file texts into a running world: it completes the build list, puts the files in a
 * memory source, and builds content and world on top. Start has to load a scene before stepping
 * frames is of use.
 */
#include "tests/support/TestWorld.h"

#include "game/GameClasses.h"
#include "platform/PlatformClasses.h"

namespace holdout::test {

void RegisterAllClasses() {
    static const bool registered = [] {
        RegisterPlatformClasses(Registry::Get());
        RegisterGameClasses(Registry::Get());
        return true;
    }();
    (void)registered;
}

TestWorld::TestWorld(Files files, WorldSettings settings) {
    RegisterAllClasses();
    if (!files.count("build.json")) {
        std::string list;
        for (const auto& [path, text] : files) {
            // Only paths that begin with "scenes/" count. The map is sorted, so a.json gets index
            // 0 and b.json index 1, whatever order the test wrote them in.
            if (path.rfind("scenes/", 0) == 0) list += (list.empty() ? "\"" : ", \"") + path + "\"";
        }
        if (list.empty()) {
            files["scenes/main.json"] = R"({"objects": []})";
            list = "\"scenes/main.json\"";
        }
        files["build.json"] = "{\"scenes\": [" + list + "]}";
    }
    _content = std::make_unique<Content>(std::make_unique<MemorySource>(std::move(files)));
    // The world is built on the content, so the content comes first; the member order also
    // destroys the world before it.
    _world = std::make_unique<World>(*_content, settings);
}

TestWorld& TestWorld::Start(int buildIndex) {
    _world->LoadSceneNow(buildIndex);
    return *this;
}

void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) _world->Step();
}

}  // namespace holdout::test
