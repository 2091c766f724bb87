#pragma once

// An RGBA8 image for the renderer: a sprite, a GUI box's background, a font's glyph atlas.
//
// Pixels are addressed (x, y) from the bottom-left corner, x to the right, y up; Pixels() holds the rows
// from the bottom row up, four bytes (r, g, b, a) per pixel. Textures made in code start transparent
// black; SetPixel changes the pixels in memory and Apply makes the changes count for drawing: a front
// end uploads a texture again when its Version has moved since it last did.
//
// Textures are shared (std::shared_ptr): what draws them holds on to them, so a texture freed by its
// owner during a frame still draws in that frame. Each has an Id of its own, never reused, for a front
// end's cache.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.h"

namespace holdout {

class Texture {
public:
    // A texture of at least 1 x 1 pixels.
    Texture(int width, int height);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Decodes a PNG (or any image stb_image reads); throws LoadError naming `describe` on bad data.
    static std::shared_ptr<Texture> Decode(const std::string& bytes, const std::string& describe);

    int Width() const { return _width; }
    int Height() const { return _height; }
    std::uint64_t Id() const { return _id; }
    // Counts the calls of Apply.
    std::uint64_t Version() const { return _version; }

    // Points outside the texture are ignored (SetPixel) or read as transparent black (GetPixel).
    void SetPixel(int x, int y, const Color& color);
    Color GetPixel(int x, int y) const;
    // Every pixel the same colour (not applied).
    void Fill(const Color& color);
    void Apply() { ++_version; }

    const std::vector<std::uint8_t>& Pixels() const { return _pixels; }
    // Writable pixels, for code that fills a whole texture at once (fonts); Apply afterwards.
    std::vector<std::uint8_t>& MutablePixels() { return _pixels; }

private:
    int _width;
    int _height;
    std::uint64_t _id;
    std::uint64_t _version = 0;
    std::vector<std::uint8_t> _pixels;
};

}  // namespace holdout
