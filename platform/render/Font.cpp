/*
 * Rasterises a TrueType font into one square atlas and answers text layout questions from the
 * result. Bake packs the glyphs, turns their boxes and texture coordinates from y down to y up,
 * flips the atlas rows to match, and returns a font that callers can only read. Default bakes
 * under a lock on first use and shares that font until SetDefault replaces it. Measuring decodes
 * the text one code point at a time and sums the glyphs' advances.
 */
#include "platform/render/Font.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>
#include <fstream>
#include <iterator>
#include <mutex>
#include <vector>

#include "platform/scene/LoadError.h"

namespace holdout {

namespace {
constexpr int AtlasSize = 1024;
// Printable ASCII, then the printable Latin-1 letters and signs.
constexpr int Ranges[2][2] = {{32, 127}, {160, 256}};
// Must itself lie in Ranges, since GetGlyph uses it as an index without testing it again.
constexpr char32_t Replacement = U'?';

struct DefaultSlot {
    std::mutex mutex;
    std::shared_ptr<const Font> font;
};

DefaultSlot& TheDefault() {
    static DefaultSlot slot;
    return slot;
}
}  // namespace

std::shared_ptr<const Font> Font::Bake(const std::string& bytes, const std::string& describe,
                                       float pixelHeight) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    stbtt_fontinfo info;
    // The length is tested first, so the library calls after it are not made on fewer than 12
    // bytes.
    if (bytes.size() < 12 || stbtt_GetFontOffsetForIndex(data, 0) < 0 || !stbtt_InitFont(&info, data, 0))
        throw LoadError(describe, "", "not a TrueType font");

    std::vector<unsigned char> coverage(static_cast<std::size_t>(AtlasSize) * AtlasSize, 0);
    // One slot for each code point from 32 to 255, 224 in all. Those for 127 to 159 stay unused,
    // which keeps a glyph's index a plain subtraction.
    std::vector<stbtt_packedchar> packed(LastCodepoint - FirstCodepoint + 1);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, coverage.data(), AtlasSize, AtlasSize, 0, 1, nullptr))
        throw LoadError(describe, "", "the glyph atlas could not be made");
    bool fits = true;
    for (const auto& range : Ranges) {
        // After one range fails the next is not tried, and the failure is reported only once
        // stbtt_PackEnd has released the packer's memory.
        fits = fits && stbtt_PackFontRange(&pack, data, 0, pixelHeight, range[0], range[1] - range[0],
                                           packed.data() + (range[0] - FirstCodepoint));
    }
    stbtt_PackEnd(&pack);
    if (!fits) throw LoadError(describe, "", "the glyphs do not fit the atlas at this size");

    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<Font> font(new Font());
    font->_bakedSize = pixelHeight;
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    // At this scale the ascent minus the descent comes to pixelHeight.
    const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    font->_ascent = static_cast<float>(ascent) * scale;
    font->_descent = static_cast<float>(descent) * scale;
    font->_lineGap = static_cast<float>(lineGap) * scale;

    for (const auto& range : Ranges) {
        for (int codepoint = range[0]; codepoint < range[1]; ++codepoint) {
            const int index = codepoint - FirstCodepoint;
            // The pen starts at 0 for each glyph, so the quad comes out relative to it and penX
            // ends as the glyph's advance.
            float penX = 0.0f, penY = 0.0f;
            stbtt_aligned_quad quad;
            stbtt_GetPackedQuad(packed.data(), AtlasSize, AtlasSize, index, &penX, &penY, &quad, 0);
            // The packer's quads run y down from the baseline with v from the atlas's top row.
            font->_glyphs[index] = Glyph{quad.x0,        -quad.y1, quad.x1,        -quad.y0, quad.s0,
                                         1.0f - quad.t1, quad.s1,  1.0f - quad.t0, penX};
        }
    }

    auto atlas = std::make_shared<Texture>(AtlasSize, AtlasSize);
    std::vector<std::uint8_t>& pixels = atlas->MutablePixels();
    for (int row = 0; row < AtlasSize; ++row) {
        // The packer's row 0 is the top one and the texture's is the bottom one, so row 0 goes to
        // row 1023 and row 1023 to row 0.
        const std::size_t target = static_cast<std::size_t>(AtlasSize - 1 - row) * AtlasSize;
        for (int column = 0; column < AtlasSize; ++column) {
            std::uint8_t* pixel = &pixels[(target + column) * 4];
            pixel[0] = pixel[1] = pixel[2] = 255;
            pixel[3] = coverage[static_cast<std::size_t>(row) * AtlasSize + column];
        }
    }
    atlas->Apply();
    font->_atlas = std::move(atlas);
    return font;
}

std::shared_ptr<const Font> Font::Default() {
    DefaultSlot& slot = TheDefault();
    std::lock_guard lock(slot.mutex);
    // Other first callers wait on the lock and then find the font made. If loading throws, the
    // slot stays empty and the next call tries again.
    if (!slot.font) {
        const std::string path = HOLDOUT_SOURCE_DATA_DIR "/fonts/DejaVuSans.ttf";
        std::ifstream file(path, std::ios::binary);
        if (!file) throw LoadError(path, "", "the game's font is missing");
        const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        slot.font = Bake(bytes, path);
    }
    return slot.font;
}

void Font::SetDefault(std::shared_ptr<const Font> font) {
    DefaultSlot& slot = TheDefault();
    std::lock_guard lock(slot.mutex);
    // Fonts handed out earlier live on through their own shared pointers. Setting nullptr makes
    // the next Default call bake the font file again.
    slot.font = std::move(font);
}

const Glyph& Font::GetGlyph(char32_t codepoint) const {
    // Code points 127 to 159 have no baked glyph and must not reach the table. For example, 233
    // reads slot 201, while 130 reads the slot of '?'.
    const bool printable = (codepoint >= 32 && codepoint < 127) || (codepoint >= 160 && codepoint <= 255);
    const char32_t shown = printable ? codepoint : Replacement;
    return _glyphs[shown - FirstCodepoint];
}

float Font::MeasureWidth(std::string_view utf8, float size) const {
    float width = 0.0f;
    // NextCodepoint moves `at` on by at least one byte, even for bad input, so the loop ends.
    for (std::size_t at = 0; at < utf8.size();) width += GetGlyph(NextCodepoint(utf8, at)).advance;
    return width * size / _bakedSize;
}

// `at` must be below the text's size on entry, as the lead byte is read without a test.
char32_t Font::NextCodepoint(std::string_view utf8, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(utf8[at++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t codepoint = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        codepoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        codepoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        codepoint = lead & 0x07;
    } else {
        return Replacement;
    }
    for (int i = 0; i < extra; ++i) {
        // The offending byte is not consumed, so it is decoded afresh as the next lead: the bytes
        // E2 41 read as '?' and then 'A'.
        if (at >= utf8.size() || (static_cast<unsigned char>(utf8[at]) & 0xC0) != 0x80) return Replacement;
        // Each continuation byte adds six bits: C3 A9 gives 3, then 3 * 64 + 41 = 233.
        codepoint = (codepoint << 6) | (static_cast<unsigned char>(utf8[at++]) & 0x3F);
    }
    return codepoint;
}

}  // namespace holdout
