/*
 * Builds a complete WAV file as a string: a 44-byte header, written field by field in the order
 * the format fixes, then zeroed sample data.
 */
#pragma once

// The bytes of a small PCM WAV file of silence, for level data held in memory.

#include <cstdint>
#include <string>

namespace holdout::test {

inline std::string Wav(int frequency, int channels, int bitsPerSample, int frames) {
    // Bytes in one frame across all channels: 2 channels of 16 bits give 4.
    const std::uint32_t blockAlign = static_cast<std::uint32_t>(channels * bitsPerSample / 8);
    const std::uint32_t dataBytes = blockAlign * static_cast<std::uint32_t>(frames);
    std::string bytes;
    auto text = [&](const char* four) { bytes.append(four, 4); };
    // Writes the low byte first, as WAV requires: 8000 (0x1F40) becomes 40 1F 00 00.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](std::uint32_t v) {
        for (int i = 0; i < 2; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    text("RIFF");
    // The RIFF size leaves out its own first 8 bytes, hence 36 rather than 44.
    u32(36 + dataBytes);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(static_cast<std::uint32_t>(channels));
    u32(static_cast<std::uint32_t>(frequency));
    u32(static_cast<std::uint32_t>(frequency) * blockAlign);
    u16(blockAlign);
    u16(static_cast<std::uint32_t>(bitsPerSample));
    text("data");
    u32(dataBytes);
    bytes.append(dataBytes, '\0');
    return bytes;
}

}  // namespace holdout::test
