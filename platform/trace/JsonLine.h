#pragma once

// Builds one JSON object as one line of text ("{...}\n"), for the trace and the analytics file. The
// buffer is kept between lines, so writing a line allocates nothing once it has grown to fit.
//
//     line.Begin().Field("event", "sound").Field("frame", 12).End();
//     std::fwrite(line.Text().data(), 1, line.Text().size(), file);

#include <fmt/format.h>

#include <cstdint>
#include <string_view>

namespace holdout {

class JsonLine {
public:
    // Starts a new line (drops the previous one).
    JsonLine& Begin();
    JsonLine& Field(std::string_view key, bool value);
    JsonLine& Field(std::string_view key, std::int64_t value);
    JsonLine& Field(std::string_view key, std::uint64_t value);
    JsonLine& Field(std::string_view key, int value) { return Field(key, static_cast<std::int64_t>(value)); }
    // Shortest text that reads back as the same number; NaN and infinities are written as null.
    JsonLine& Field(std::string_view key, double value);
    JsonLine& Field(std::string_view key, float value);
    JsonLine& Field(std::string_view key, std::string_view value);
    JsonLine& Field(std::string_view key, const char* value) { return Field(key, std::string_view(value)); }
    JsonLine& Null(std::string_view key);
    // A nested object: fields up to the matching CloseObject go inside it.
    JsonLine& OpenObject(std::string_view key);
    JsonLine& CloseObject();
    // Closes the line's object and adds the line break.
    JsonLine& End();

    std::string_view Text() const { return {_buffer.data(), _buffer.size()}; }

private:
    // Integers as they are; floating-point numbers in their shortest exact form, or null when not finite.
    template <typename T>
    JsonLine& Number(std::string_view key, T value);
    void Key(std::string_view key);
    void String(std::string_view text);

    fmt::memory_buffer _buffer;
    bool _first = true;
    int _depth = 0;
};

}  // namespace holdout
