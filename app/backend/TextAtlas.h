#pragma once

// The UI's font: the printable ASCII glyphs of a TrueType file baked once into an 8-bit coverage
// atlas (stb_truetype), laid out as screen quads at any pixel size. The atlas keeps one white texel
// for plain rectangles.

#include <array>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace holdout {

class TextAtlas {
public:
    static constexpr int AtlasWidth = 1024;
    static constexpr int AtlasHeight = 512;
    // The pixel height the glyphs are baked at; text drawn smaller or larger is scaled.
    static constexpr float BakedSize = 64.0f;

    struct Glyph {
        // Corners relative to the pen on the baseline at BakedSize, y up.
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        glm::vec2 uvMin{0.0f};
        glm::vec2 uvMax{0.0f};
        float advance = 0.0f;
    };

    // Reads the first of `files` that exists; false with `problem` set when none can be baked.
    bool Load(const std::vector<std::string>& files, std::string& problem);

    const std::vector<unsigned char>& Pixels() const { return _pixels; }
    glm::vec2 WhiteUv() const { return _whiteUv; }
    // The glyph of a character; characters outside ASCII draw as '?'.
    const Glyph& Of(unsigned char c) const;
    // Width of one line of text at `size` pixels.
    float LineWidth(std::string_view line, float size) const;
    // Baseline-to-top and bottom-to-baseline of a line, at BakedSize.
    float Ascent() const { return _ascent; }
    float Descent() const { return _descent; }

private:
    std::vector<unsigned char> _pixels;
    std::array<Glyph, 96> _glyphs{};
    glm::vec2 _whiteUv{0.0f};
    float _ascent = 0.0f;
    float _descent = 0.0f;
};

}  // namespace holdout
