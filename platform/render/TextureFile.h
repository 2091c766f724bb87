#pragma once

// Textures read from image files under the data root (any format stb_image reads), each file decoded
// once and shared by everything that names it.

#include <memory>
#include <string>

namespace holdout {

class FileSource;
class Texture;

// The texture of `path`, or nullptr with the reason in `problem` (no such file, not an image).
std::shared_ptr<const Texture> LoadTextureFile(const FileSource& files, const std::string& path,
                                               std::string& problem);

}  // namespace holdout
