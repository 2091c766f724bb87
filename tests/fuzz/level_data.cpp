// Fuzzes the level-data reader. An input is a path of the shipped data on its first line and a new
// text for that file after it; the file is read over the rest of the shipped data, as the game would
// read it: the build list, a scene, a template or a data asset, with everything it refers to.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "game/GameClasses.h"
#include "platform/PlatformClasses.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/scene/Content.h"
#include "platform/scene/FileSource.h"
#include "platform/scene/LoadError.h"

namespace {

using namespace holdout;

using Files = std::map<std::string, std::string>;

Files ReadShippedData() {
    Files files;
    const std::filesystem::path root(HOLDOUT_SOURCE_DATA_DIR);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        files[entry.path().lexically_relative(root).string()] = text.str();
    }
    return files;
}

const Files& Shipped() {
    static const Files files = [] {
        RegisterPlatformClasses(Registry::Get());
        RegisterGameClasses(Registry::Get());
        Log::SetEcho(false);
        return ReadShippedData();
    }();
    return files;
}

std::string StemOf(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

void ReadAsTheGameWould(Content& content, const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder == "scenes") {
        content.Scene(content.SceneNamed(StemOf(path)));
    } else if (folder == "templates") {
        content.GetTemplate(StemOf(path));
    } else if (folder == "assets") {
        content.GetAsset(StemOf(path));
    } else if (folder == "animation") {
        content.GetController(StemOf(path));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    if (newline == std::string::npos) return 0;
    const std::string path = input.substr(0, newline);
    Files files = Shipped();
    auto file = files.find(path);
    if (file == files.end() || !path.ends_with(".json")) return 0;
    file->second = input.substr(newline + 1);
    try {
        Content content(std::make_unique<MemorySource>(std::move(files)));
        ReadAsTheGameWould(content, path);
    } catch (const LoadError&) {
    }
    return 0;
}
