/*
 * Parses a level-data file into a JSON tree and turns nodes of that tree into C++ values, checking
 * type and shape before converting. A failed check goes through Fail, which searches the document
 * for the node's address to work out its JSON pointer, then throws a LoadError. Nodes are
 * therefore passed around as references into the document; a copied node would lose its place in
 * the message.
 */
#include "platform/scene/JsonReader.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "platform/core/Registry.h"
#include "platform/scene/FileSource.h"
#include "platform/scene/LoadError.h"

namespace holdout::level_reader {

namespace {

// Line and column of a byte offset, both from 1.
std::string LineAndColumn(const std::string& text, std::size_t byte) {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The JSON pointer of a node inside a document, found by address; only called on the way to an error.
bool FindPointer(const Json& current, const Json* target, std::string& pointer) {
    // Compares addresses, not values, since equal values may occur in many places.
    if (&current == target) return true;
    const std::size_t length = pointer.size();
    if (current.is_object()) {
        for (auto it = current.begin(); it != current.end(); ++it) {
            std::string key = it.key();
            std::string escaped;
            for (char c : key) {
                // JSON pointer escaping: the key "a/b~c" becomes "a~1b~0c", so a slash inside a
                // key is not taken for a separator.
                if (c == '~')
                    escaped += "~0";
                else if (c == '/')
                    escaped += "~1";
                else
                    escaped += c;
            }
            pointer += "/" + escaped;
            if (FindPointer(*it, target, pointer)) return true;
            // Drops the segment of a branch that did not hold the target; on success the pointer
            // is left as built.
            pointer.resize(length);
        }
    } else if (current.is_array()) {
        for (std::size_t i = 0; i < current.size(); ++i) {
            pointer += "/" + std::to_string(i);
            if (FindPointer(current[i], target, pointer)) return true;
            pointer.resize(length);
        }
    }
    return false;
}

}  // namespace

const char* JsonTypeName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a bool";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        default:
            return "something else";
    }
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

Json Parse(const FileSource& files, const std::string& path) {
    const std::string shown = files.Describe(path);
    std::optional<std::string> text = files.Read(path);
    // The place is empty because there is no position to name, and LoadError then leaves it out of
    // the message.
    if (!text) throw LoadError(shown, "", "no such file");
    try {
        // The arguments after the text are: no callback, throw on errors, and skip comments.
        return Json::parse(*text, nullptr, true, true);
    } catch (const Json::parse_error& error) {
        std::string reason = error.what();
        // Keep the parser's own reason, after its "parse error at line L, column C: " lead-in.
        const std::size_t colon = reason.find(": ");
        if (colon != std::string::npos) reason = reason.substr(colon + 2);
        throw LoadError(shown, LineAndColumn(*text, error.byte), "malformed JSON: " + reason);
    }
}

void JsonReader::Fail(const Json& node, const std::string& message) const {
    std::string pointer;
    // The root's pointer is empty, and so is the pointer of a node that is not in the document;
    // both are shown as "/".
    if (!FindPointer(_document, &node, pointer) || pointer.empty()) pointer = "/";
    throw LoadError(_file, pointer, message);
}

const Json& JsonReader::Member(const Json& object, const char* key) const {
    // On a value that is not an object, find also gives end(), so that case fails with the same
    // message.
    auto it = object.find(key);
    if (it == object.end()) Fail(object, std::string("expected a \"") + key + "\" entry");
    return *it;
}

void JsonReader::CheckKeys(const Json& object, std::initializer_list<std::string_view> allowed) const {
    // Needs an object: key() on an array's iterator throws the JSON library's own exception, not a
    // LoadError.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (std::find(allowed.begin(), allowed.end(), it.key()) != allowed.end()) continue;
        // Fails at the entry's value rather than at `object`, so the pointer ends in the unknown
        // key.
        Fail(*it, "unknown entry " + Quoted(it.key()) + DidYouMean(it.key(), std::vector(allowed)));
    }
}

const Json& JsonReader::ReadList(const Json& value) const {
    if (!value.is_array()) Fail(value, std::string("expected a list, got ") + JsonTypeName(value));
    return value;
}

int JsonReader::ReadInt(const Json& value) const {
    if (!value.is_number_integer())
        Fail(value, std::string("expected an integer, got ") + JsonTypeName(value));
    // The parser stores non-negative integers as unsigned. They are compared as unsigned because
    // one above the int64 range would turn negative if read as signed. 2147483647 passes and
    // 2147483648 fails.
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            Fail(value, "expected an integer that fits in 32 bits");
        }
        return static_cast<int>(value.get<std::uint64_t>());
    }
    // Negative values from a parsed file arrive here; -2147483648 is the lowest accepted.
    const std::int64_t v = value.get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        Fail(value, "expected an integer that fits in 32 bits");
    }
    return static_cast<int>(v);
}

float JsonReader::ReadFloat(const Json& value) const {
    // Integers count as numbers too, so both 2 and 2.0 are accepted.
    if (!value.is_number()) Fail(value, std::string("expected a number, got ") + JsonTypeName(value));
    return value.get<float>();
}

bool JsonReader::ReadBool(const Json& value) const {
    if (!value.is_boolean()) Fail(value, std::string("expected true or false, got ") + JsonTypeName(value));
    return value.get<bool>();
}

std::string JsonReader::ReadString(const Json& value) const {
    if (!value.is_string()) Fail(value, std::string("expected a string, got ") + JsonTypeName(value));
    return value.get<std::string>();
}

glm::vec3 JsonReader::ReadVec3(const Json& value) const {
    const auto v = ReadFloats<3>(value, "a vec3 [x, y, z]");
    return glm::vec3(v[0], v[1], v[2]);
}

Color JsonReader::ReadColor(const Json& value) const {
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) {
        Fail(value, std::string("expected a colour [r, g, b] or [r, g, b, a], got ") + JsonTypeName(value));
    }
    Color color;
    color.r = ReadFloat(value[0]);
    color.g = ReadFloat(value[1]);
    color.b = ReadFloat(value[2]);
    // With three entries, alpha keeps the value that Color's default construction gave it.
    if (value.size() == 4) color.a = ReadFloat(value[3]);
    return color;
}

}  // namespace holdout::level_reader
