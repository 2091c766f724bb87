// Fuzzes the animation-controller reader and the animator that plays what it reads: an input is the
// text of animation/C.json, played by an animator on a bare object for a few frames, short and long.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "game/GameClasses.h"
#include "platform/PlatformClasses.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/scene/Content.h"
#include "platform/scene/FileSource.h"
#include "platform/scene/LoadError.h"

namespace {

using namespace holdout;

void Setup() {
    static const bool ready = [] {
        RegisterPlatformClasses(Registry::Get());
        RegisterGameClasses(Registry::Get());
        Log::SetEcho(false);
        return true;
    }();
    (void)ready;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Setup();
    auto files = std::make_unique<MemorySource>();
    files->Set("build.json", R"({"scenes": ["scenes/main.json"]})");
    files->Set("scenes/main.json",
               R"({"objects": [{"name": "A", "components": [{"class": "Animator", "Controller": "C"}]}]})");
    files->Set("animation/C.json", std::string(reinterpret_cast<const char*>(data), size));
    try {
        Content content(std::move(files));
        content.GetController("C");
        World world(content);
        world.LoadSceneNow(0);
        for (double step : {1.0 / 60.0, 1.0 / 60.0, 10.0, 1.0 / 60.0}) {
            world.SetFixedStep(step);
            world.Step();
        }
    } catch (const LoadError&) {
    }
    return 0;
}
