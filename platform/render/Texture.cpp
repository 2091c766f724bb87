/*
 * Makes textures, decodes image files into them and reads or writes single pixels. Decode checks
 * the size the image declares, then decodes it, turns its rows over into a new texture and applies
 * that once. Colours are floats from 0 to 1 outside and bytes inside, so a value read back may
 * differ a little from the one set.
 */
#include "platform/render/Texture.h"

#include <stb_image.h>
#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <cstring>

#include "platform/scene/LoadError.h"

namespace holdout {

namespace {
std::uint64_t NextId() {
    // Atomic, so that textures made on several threads still get different ids.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

std::uint8_t ToByte(float channel) {
    // Channels are clamped first, as 1.2 would give 306, which no byte holds. 0.5 gives 127.5,
    // rounded to 128, which GetPixel reads back as about 0.502.
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// Decoded images keep within this many pixels a side: a bigger one is bad data for a phone game.
constexpr int MaxSide = 8192;
}  // namespace

Texture::Texture(int width, int height)
    : _width(width),
      _height(height),
      _id(NextId()),
      _pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0) {
    assert(width >= 1 && height >= 1 && "a texture has at least one pixel");
}

std::shared_ptr<Texture> Texture::Decode(const std::string& bytes, const std::string& describe) {
    int width = 0;
    int height = 0;
    int channels = 0;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(std::min<std::size_t>(bytes.size(), INT32_MAX));
    if (!stbi_info_from_memory(data, length, &width, &height, &channels))
        throw LoadError(describe, "", std::string("not an image: ") + stbi_failure_reason());
    // Checked before the pixels are decoded, so that a huge image is turned down without memory
    // for its pixels; at the limit they take 8192 * 8192 * 4 bytes, 256 MiB.
    if (width > MaxSide || height > MaxSide)
        throw LoadError(describe, "",
                        "image of " + std::to_string(width) + " x " + std::to_string(height) +
                            " pixels is larger than " + std::to_string(MaxSide) + " a side");
    // The last argument asks for four channels whatever the file has, which the row size below
    // relies on.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!pixels) throw LoadError(describe, "", std::string("not an image: ") + stbi_failure_reason());
    auto texture = std::make_shared<Texture>(width, height);
    // Image files list their rows from the top; ours go from the bottom up.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // With height 3, file row 0 goes to row 2 and file row 2 to row 0.
    for (int y = 0; y < height; ++y)
        std::memcpy(texture->_pixels.data() + static_cast<std::size_t>(height - 1 - y) * row,
                    pixels + static_cast<std::size_t>(y) * row, row);
    stbi_image_free(pixels);
    texture->Apply();
    return texture;
}

void Texture::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    std::uint8_t* pixel = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
    pixel[0] = ToByte(color.r);
    pixel[1] = ToByte(color.g);
    pixel[2] = ToByte(color.b);
    pixel[3] = ToByte(color.a);
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color{0.0f, 0.0f, 0.0f, 0.0f};
    const std::uint8_t* pixel = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
    return Color{pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f, pixel[3] / 255.0f};
}

void Texture::Fill(const Color& color) {
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) SetPixel(x, y, color);
}

}  // namespace holdout
