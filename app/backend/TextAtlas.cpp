/*
 * Bakes a font file into a coverage bitmap with one quad per character, then measures text with
 * the result. Load fills the bitmap, glyph table, line metrics and white texel at one size, so it
 * must succeed before the lookups mean anything. LineWidth goes through Of, so measuring applies
 * the same '?' fallback.
 */
#include "app/backend/TextAtlas.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace holdout {

bool TextAtlas::Load(const std::vector<std::string>& files, std::string& problem) {
    std::vector<unsigned char> font;
    std::string used;
    for (const std::string& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) continue;
        font.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        used = file;
        break;
    }
    if (font.empty()) {
        problem = "no font file found";
        for (const std::string& file : files) problem += " " + file;
        return false;
    }
    _pixels.assign(static_cast<std::size_t>(AtlasWidth * AtlasHeight), 0);
    std::array<stbtt_bakedchar, 96> baked{};
    // Entry i holds character 32 + i. The result is positive only when all 96 fitted.
    if (stbtt_BakeFontBitmap(font.data(), 0, BakedSize, _pixels.data(), AtlasWidth, AtlasHeight, 32, 96,
                             baked.data()) <= 0) {
        problem = used + ": not a font that can be baked";
        return false;
    }
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, font.data(), 0)) {
        problem = used + ": not a TrueType font";
        return false;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&info, BakedSize);
    _ascent = static_cast<float>(ascent) * scale;
    _descent = static_cast<float>(-descent) * scale;
    for (std::size_t i = 0; i < baked.size(); ++i) {
        const stbtt_bakedchar& b = baked[i];
        Glyph& glyph = _glyphs[i];
        // The baker's offsets run y down from the baseline, so they are negated: yoff -40 with a
        // height of 50 gives max.y 40 and min.y -10. The v coordinates swap with them, y1 going to
        // the bottom corner.
        glyph.min = {b.xoff, -(b.yoff + static_cast<float>(b.y1 - b.y0))};
        glyph.max = {b.xoff + static_cast<float>(b.x1 - b.x0), -b.yoff};
        glyph.uvMin = {static_cast<float>(b.x0) / AtlasWidth, static_cast<float>(b.y1) / AtlasHeight};
        glyph.uvMax = {static_cast<float>(b.x1) / AtlasWidth, static_cast<float>(b.y0) / AtlasHeight};
        glyph.advance = b.xadvance;
    }
    // A 2x2 white block in the last corner, sampled at its middle.
    for (int y = AtlasHeight - 2; y < AtlasHeight; ++y) {
        for (int x = AtlasWidth - 2; x < AtlasWidth; ++x)
            _pixels[static_cast<std::size_t>(y * AtlasWidth + x)] = 255;
    }
    // This is the corner shared by the four white texels, so filtered sampling blends only white.
    _whiteUv = {(AtlasWidth - 1.0f) / AtlasWidth, (AtlasHeight - 1.0f) / AtlasHeight};
    return true;
}

const TextAtlas::Glyph& TextAtlas::Of(unsigned char c) const {
    if (c < 32 || c >= 128) c = '?';
    return _glyphs[static_cast<std::size_t>(c - 32)];
}

float TextAtlas::LineWidth(std::string_view line, float size) const {
    float width = 0.0f;
    // Without the cast, a negative char would convert wrongly. Each byte counts, so a two-byte
    // UTF-8 character measures as two '?'.
    for (const char c : line) width += Of(static_cast<unsigned char>(c)).advance;
    return width * size / BakedSize;
}

}  // namespace holdout
