#pragma once

// Writes pictures as PNG files (stb_image_write), and knows where the player's screenshots go:
// $XDG_PICTURES_DIR/Holdout/, else <save-dir>/screenshots/.

#include <string>
#include <vector>

namespace holdout {

class PngFile {
public:
    // `rgba` is `width` x `height` RGBA8, top row first; each pixel becomes `scale` x `scale` pixels
    // (a scale below 1 counts as 1). Makes the file's folder. False with `problem` set on failure.
    static bool Write(const std::string& file, const std::vector<unsigned char>& rgba, int width, int height,
                      int scale, std::string& problem);
    static std::string ScreenshotDir(const std::string& saveDir);
};

}  // namespace holdout
