#pragma once

// The JSON side of the level-data reader: parsing a file (comments allowed) and reading typed values out
// of it. Every failure is a LoadError naming the file, the JSON pointer of the bad value and what was
// expected. The readers of scenes, templates, data assets and controllers build on JsonReader.

#include <array>
#include <cstddef>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "platform/core/Color.h"

namespace holdout {

class FileSource;

namespace level_reader {

using Json = nlohmann::json;

// Objects and lists nest at most this deep in a file of level data.
inline constexpr std::size_t MaxNesting = 256;

// The file at `path`, parsed; malformed JSON, nesting deeper than MaxNesting, a number too large for a
// double and an entry given twice in one object are reported at their line and column.
Json Parse(const FileSource& files, const std::string& path);
// "a string", "an integer": what a value is, for a message.
const char* JsonTypeName(const Json& value);
std::string Quoted(std::string_view text);

// Reads values out of one parsed file; every failure names the file and the JSON pointer of the value.
class JsonReader {
public:
    JsonReader(std::string file, const Json& document) : _file(std::move(file)), _document(document) {}

    [[noreturn]] void Fail(const Json& node, const std::string& message) const;

    // The entry `key` of an object, which must be there.
    const Json& Member(const Json& object, const char* key) const;
    // Fails at the first entry of `object` that is not one of `allowed`.
    void CheckKeys(const Json& object, std::initializer_list<std::string_view> allowed) const;

    const Json& ReadList(const Json& value) const;
    int ReadInt(const Json& value) const;
    float ReadFloat(const Json& value) const;
    bool ReadBool(const Json& value) const;
    std::string ReadString(const Json& value) const;
    // A list of exactly N numbers; `what` names it for a message ("a vec2 [x, y]").
    template <std::size_t N>
    std::array<float, N> ReadFloats(const Json& value, const char* what) const {
        if (!value.is_array() || value.size() != N)
            Fail(value, std::string("expected ") + what + ", got " + JsonTypeName(value));
        std::array<float, N> out{};
        for (std::size_t i = 0; i < N; ++i) out[i] = ReadFloat(value[i]);
        return out;
    }
    glm::vec3 ReadVec3(const Json& value) const;
    Color ReadColor(const Json& value) const;

protected:
    std::string _file;
    const Json& _document;
};

}  // namespace level_reader
}  // namespace holdout
