#pragma once

// A font baked into a glyph atlas (stb_truetype): the printable ASCII characters and Latin-1 letters
// at one pixel height, packed into one texture whose red, green and blue are white and whose alpha is
// the glyph's coverage. Text of any size is drawn by scaling the baked glyphs by size / BakedSize().
//
// The game's font is DejaVu Sans, data/fonts/DejaVuSans.ttf (Default). Glyph boxes are in baked pixels
// relative to the pen on the baseline, y up; atlas coordinates are texture coordinates (0 to 1, v from
// the bottom row).

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Texture.h"

namespace holdout {

struct Glyph {
    // The glyph's box relative to the pen on the baseline, y up, in baked pixels.
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    // Its place in the atlas, texture coordinates.
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
    // How far the pen moves on, in baked pixels.
    float advance = 0.0f;
};

class Font {
public:
    static constexpr int FirstCodepoint = 32;
    static constexpr int LastCodepoint = 255;

    // Bakes a TrueType font held in `bytes`; throws LoadError naming `describe` when it is not one.
    static std::shared_ptr<const Font> Bake(const std::string& bytes, const std::string& describe,
                                            float pixelHeight = 64.0f);
    // The game's font from the source tree's data/fonts/ (or the one set by SetDefault), baked on
    // first use.
    static std::shared_ptr<const Font> Default();
    static void SetDefault(std::shared_ptr<const Font> font);

    // The glyph of a code point (Latin-1); others read as '?'.
    const Glyph& GetGlyph(char32_t codepoint) const;
    const std::shared_ptr<const Texture>& Atlas() const { return _atlas; }
    float BakedSize() const { return _bakedSize; }
    // Above and below the baseline and between lines, in baked pixels (descent is negative).
    float Ascent() const { return _ascent; }
    float Descent() const { return _descent; }
    float LineGap() const { return _lineGap; }
    // The width of one line of UTF-8 text drawn at `size` pixels.
    float MeasureWidth(std::string_view utf8, float size) const;

    // Decodes one code point from UTF-8 at `at` and moves `at` past it; bad bytes read as '?'.
    static char32_t NextCodepoint(std::string_view utf8, std::size_t& at);

private:
    Font() = default;

    std::array<Glyph, LastCodepoint - FirstCodepoint + 1> _glyphs{};
    std::shared_ptr<const Texture> _atlas;
    float _bakedSize = 0.0f;
    float _ascent = 0.0f;
    float _descent = 0.0f;
    float _lineGap = 0.0f;
};

}  // namespace holdout
