/*
 * Turns the bytes of a WAV file into floats in two separate steps. Parse walks the chunks, keeps
 * the format fields and a view of the sample bytes, and judges them only after the walk, so the
 * two chunks may come in either order. It then decodes the samples at the file's own rate and
 * channel count. ToDeviceFormat resamples that result for the device and leaves the parsed samples
 * as they are.
 */
#include "platform/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

namespace holdout {

namespace {
constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatFloat = 3;
constexpr std::uint16_t FormatExtensible = 0xFFFE;

// Builds the value from the last byte down, so it reads little-endian on whatever machine: 44 AC
// 00 00 gives 44100. The caller makes sure that four bytes are there.
std::uint32_t Read32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::uint16_t Read16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

float Sample(const char* at, int bits, bool isFloat) {
    if (isFloat) {
        float value = 0.0f;
        // Copied rather than read through a float pointer, since the sample may sit at an
        // unaligned address.
        std::memcpy(&value, at, sizeof value);
        // A NaN or infinity would spread to neighbouring output through the blend in
        // ToDeviceFormat, so it becomes silence.
        return std::isfinite(value) ? value : 0.0f;
    }
    const auto* b = reinterpret_cast<const unsigned char*>(at);
    switch (bits) {
        case 8:
            // Samples of 8 bits are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255
            // gives about 0.992.
            return (static_cast<float>(b[0]) - 128.0f) / 128.0f;
        case 16:
            return static_cast<float>(static_cast<std::int16_t>(b[0] | (b[1] << 8))) / 32768.0f;
        case 24: {
            // The three bytes go to the top of the word so that their sign lands in its sign bit;
            // the division then brings the value back down with its sign. FF FF FF becomes
            // 0xFFFFFF00, which is -256, and then -1.
            const auto bits32 = (static_cast<std::uint32_t>(b[0]) << 8) |
                                (static_cast<std::uint32_t>(b[1]) << 16) |
                                (static_cast<std::uint32_t>(b[2]) << 24);
            const std::int32_t value = static_cast<std::int32_t>(bits32) / 256;
            return static_cast<float>(value) / 8388608.0f;
        }
        // Parse lets through only 8, 16, 24 and 32 bits, so this is the 32-bit case.
        default: {
            const auto value = static_cast<std::int32_t>(b[0] | (b[1] << 8) | (b[2] << 16) |
                                                         (static_cast<std::uint32_t>(b[3]) << 24));
            return static_cast<float>(static_cast<double>(value) / 2147483648.0);
        }
    }
}
}  // namespace

WavFile WavFile::Parse(std::string_view bytes) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        throw std::invalid_argument("not a RIFF/WAVE file");
    std::uint16_t format = 0;
    int channels = 0;
    int frequency = 0;
    int bits = 0;
    bool haveFormat = false;
    std::string_view data;
    bool haveData = false;
    // Starts after the 12-byte file header. A tail shorter than a chunk header of 8 bytes ends the
    // walk without an error.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint32_t size = Read32(bytes, at + 4);
        const std::size_t body = at + 8;
        // Compared with the bytes that are left, not by adding size to body, so a huge size cannot
        // overflow the sum.
        if (size > bytes.size() - body) {
            // A data chunk cut short keeps what is there; any other chunk cut short is damage.
            if (id != "data")
                throw std::invalid_argument("chunk \"" + std::string(id) + "\" runs past the end");
        }
        const std::size_t length = std::min<std::size_t>(size, bytes.size() - body);
        if (id == "fmt ") {
            if (length < 16) throw std::invalid_argument("format chunk too short");
            format = Read16(bytes, body);
            channels = Read16(bytes, body + 2);
            // A rate too large for an int turns negative here and is refused by the range check
            // below.
            frequency = static_cast<int>(Read32(bytes, body + 4));
            bits = Read16(bytes, body + 14);
            // The extensible form keeps the actual format code at offset 24, so 26 bytes are
            // needed to read it. In a shorter chunk the code stays 0xFFFE and is refused below.
            if (format == FormatExtensible && length >= 26) format = Read16(bytes, body + 24);
            haveFormat = true;
        } else if (id == "data") {
            data = bytes.substr(body, length);
            haveData = true;
        }
        // Chunks are padded to an even length, and size does not count the pad byte: a body of 5
        // bytes puts the next header 6 bytes after its start.
        at = body + length + (length & 1);
    }
    if (!haveFormat) throw std::invalid_argument("no format chunk");
    if (!haveData) throw std::invalid_argument("no data chunk");
    const bool isFloat = format == FormatFloat;
    if (!(format == FormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) &&
        !(isFloat && bits == 32))
        throw std::invalid_argument("unsupported sample format " + std::to_string(format) + " with " +
                                    std::to_string(bits) +
                                    " bits (expected PCM of 8, 16, 24 or 32 bits, or "
                                    "32-bit float)");
    if (channels < 1 || channels > 8) throw std::invalid_argument("expected 1 to 8 channels");
    if (frequency < 1000 || frequency > 384000)
        throw std::invalid_argument("expected a rate of 1 to 384 kHz");

    WavFile wav;
    wav.frequency = frequency;
    wav.channels = channels;
    const std::size_t sampleBytes = static_cast<std::size_t>(bits / 8);
    // Drops a partial frame at the end: 10 bytes of 16-bit stereo make 2 frames, and the last 2
    // bytes are ignored. The checks above keep the divisor from being zero.
    const std::size_t frames = data.size() / (sampleBytes * static_cast<std::size_t>(channels));
    wav.samples.resize(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < wav.samples.size(); ++i)
        wav.samples[i] = Sample(data.data() + i * sampleBytes, bits, isFloat);
    return wav;
}

std::vector<float> WavFile::ToDeviceFormat() const {
    const int frames = Frames();
    if (frames == 0) return {};
    const auto side = [this](int frame, int channel) {
        return samples[static_cast<std::size_t>(frame) * channels + (channels == 1 ? 0 : channel)];
    };
    // Source frames per device frame: 0.5 for a 24000 Hz file, 2 for a 96000 Hz one. The count is
    // rounded up, so 3 frames at 96000 Hz give 2, at positions 0 and 2.
    const double step = static_cast<double>(frequency) / DeviceFrequency;
    const auto outFrames = static_cast<std::size_t>(std::ceil(frames / step));
    std::vector<float> out(outFrames * DeviceChannels);
    for (std::size_t i = 0; i < outFrames; ++i) {
        const double position = static_cast<double>(i) * step;
        const int frame = static_cast<int>(position);
        // The last frame has no successor and is blended with itself. With 3 frames at 24000 Hz,
        // output frame 5 lies at 2.5 and holds frame 2.
        const int next = std::min(frame + 1, frames - 1);
        const auto share = static_cast<float>(position - frame);
        for (int channel = 0; channel < DeviceChannels; ++channel) {
            const float a = side(frame, channel);
            out[i * DeviceChannels + channel] = a + (side(next, channel) - a) * share;
        }
    }
    return out;
}

}  // namespace holdout
