/*
 * Writes an RGBA picture as a PNG, enlarged by a whole factor if asked, and picks the screenshot
 * folder from the environment or the save folder.
 */
#include "app/backend/PngFile.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace holdout {

bool PngFile::Write(const std::string& file, const std::vector<unsigned char>& rgba, int width, int height,
                    int scale, std::string& problem) {
    scale = std::max(scale, 1);
    std::error_code error;
    const std::filesystem::path path(file);
    // A failure here goes unreported because the PNG write below then fails and sets the problem.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    const unsigned char* pixels = rgba.data();
    std::vector<unsigned char> scaled;
    if (scale > 1) {
        const int w = width * scale;
        scaled.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(height * scale) * 4);
        for (int y = 0; y < height * scale; ++y) {
            for (int x = 0; x < w; ++x) {
                // Integer division repeats pixels: at scale 3, output columns 3 to 5 all read
                // source column 1.
                const std::size_t from = (static_cast<std::size_t>(y / scale) * width + x / scale) * 4;
                const std::size_t to = (static_cast<std::size_t>(y) * w + x) * 4;
                std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(from), 4,
                            scaled.begin() + static_cast<std::ptrdiff_t>(to));
            }
        }
        pixels = scaled.data();
        width *= scale;
        height *= scale;
    }
    // The last argument is the row length in bytes, taken from the already enlarged width.
    if (!stbi_write_png(file.c_str(), width, height, 4, pixels, width * 4)) {
        problem = file + ": cannot write the PNG file";
        return false;
    }
    return true;
}

std::string PngFile::ScreenshotDir(const std::string& saveDir) {
    // A variable set to nothing counts as unset; otherwise the folder would be a bare relative
    // "Holdout".
    if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && *pictures) {
        return (std::filesystem::path(pictures) / "Holdout").string();
    }
    return (std::filesystem::path(saveDir) / "screenshots").string();
}

}  // namespace holdout
