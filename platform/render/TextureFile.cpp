/*
 * Keeps decoded textures in a map that lasts as long as the program, keyed by the file's described
 * path, so a second request neither reads nor decodes. Failures are told through the problem text
 * and not kept.
 */
#include "platform/render/TextureFile.h"

#include <map>
#include <optional>

#include "platform/render/Texture.h"
#include "platform/scene/FileSource.h"
#include "platform/scene/LoadError.h"

namespace holdout {

namespace {
std::map<std::string, std::shared_ptr<const Texture>>& Decoded() {
    static std::map<std::string, std::shared_ptr<const Texture>> decoded;
    return decoded;
}
}  // namespace

std::shared_ptr<const Texture> LoadTextureFile(const FileSource& files, const std::string& path,
                                               std::string& problem) {
    const std::string key = files.Describe(path);
    if (const auto it = Decoded().find(key); it != Decoded().end()) return it->second;
    const std::optional<std::string> bytes = files.Read(path);
    if (!bytes) {
        problem = "no image file " + key;
        return nullptr;
    }
    try {
        // Decode runs before the map makes its entry (the C++17 order), so a failed decode leaves
        // no null texture to be found later.
        return Decoded()[key] = Texture::Decode(*bytes, key);
    } catch (const LoadError& error) {
        problem = error.what();
        return nullptr;
    }
}

}  // namespace holdout
