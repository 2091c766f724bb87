#pragma once

// Level data for benchmarks that build their objects in code: a build of one empty scene.

#include <map>
#include <memory>
#include <string>

#include "platform/scene/Content.h"
#include "platform/scene/FileSource.h"

namespace holdout::bench {

inline std::unique_ptr<Content> MakeEmptyContent() {
    std::map<std::string, std::string> files{
        {"build.json", R"({"scenes": ["scenes/main.json"]})"},
        {"scenes/main.json", R"({"objects": []})"},
    };
    return std::make_unique<Content>(std::make_unique<MemorySource>(std::move(files)));
}

}  // namespace holdout::bench
