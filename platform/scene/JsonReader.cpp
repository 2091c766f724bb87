/*
 * Turns a file's text into a JSON document and the document's nodes into checked C++ values,
 * throwing LoadError at the first problem. Parse tests the path, reads the text, runs TextScan
 * over it and then hands it to the JSON parser; errors up to there carry a line and column. After
 * that the JsonReader methods report through Fail, which gives a JSON pointer instead. Fail finds
 * a node by its address, so nodes are passed around as references into the document; a copy would
 * lose its place.
 */
#include "platform/scene/JsonReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Registry.h"
#include "platform/scene/FileSource.h"
#include "platform/scene/LoadError.h"

namespace holdout::level_reader {

namespace {

// Line and column of a byte offset, both from 1.
std::string LineAndColumn(std::string_view text, std::size_t byte) {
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

// What the JSON parser lets through or cannot survive, found in the text before it parses: nesting
// deeper than MaxNesting (the readers recurse), numbers beyond the range of a double, and an entry
// given twice in one object (the parser would keep the last one without a word). The scan follows
// well-formed JSON only; at anything else it stops and leaves the error to the parser.
struct TextProblem {
    // Counted from 0, unlike the argument of LineAndColumn.
    std::size_t byte = 0;
    std::string message;
};

class TextScan {
public:
    explicit TextScan(std::string_view text) : _text(text) {}

    // One pass over the text without recursion, so deep nesting cannot exhaust the stack here.
    // Nothing is returned both for text without a problem and for malformed text, which the parser
    // then reports. Each branch either moves _at forward or returns, so the loop ends.
    std::optional<TextProblem> Run() {
        while (_at < _text.size()) {
            const char c = _text[_at];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',' || c == ':') {
                // After a comma in an object the next string is a key; in a list it is just
                // another value.
                if (c == ',' && _depth > 0 && Top().object) Top().expectKey = true;
                ++_at;
            } else if (c == '/') {
                if (!SkipComment()) return std::nullopt;
            } else if (c == '{' || c == '[') {
                // Tested before opening, so exactly MaxNesting levels are accepted and the bracket
                // that would open one more is reported.
                if (_depth == MaxNesting)
                    return TextProblem{_at, "nested deeper than " + std::to_string(MaxNesting) + " levels"};
                Open(c == '{');
                ++_at;
            } else if (c == '}' || c == ']') {
                if (_depth == 0 || Top().object != (c == '}')) return std::nullopt;
                --_depth;
                ++_at;
            } else if (c == '"') {
                if (std::optional<TextProblem> problem = String()) return problem;
                // String() marks malformed text by putting _at one past the size. A string that
                // ends with the text leaves _at equal to the size, which is fine.
                if (_at > _text.size()) return std::nullopt;
            } else if (c == '-' || (c >= '0' && c <= '9')) {
                if (std::optional<TextProblem> problem = Number()) return problem;
            } else if (c >= 'a' && c <= 'z') {
                while (_at < _text.size() && _text[_at] >= 'a' && _text[_at] <= 'z') ++_at;
            } else {
                return std::nullopt;
            }
        }
        return std::nullopt;
    }

private:
    struct Container {
        bool object = false;
        // Set by "{" and by a comma, cleared by the key itself. In {"a": "b"} it is therefore
        // false at "b", which is not taken for a key.
        bool expectKey = false;
        // Each entry's key and where it starts.
        std::unordered_map<std::string, std::size_t> keys;
    };

    Container& Top() { return _open[_depth - 1]; }

    // Slots are reused by depth, so the keys must be cleared. In [{"a": 1}, {"a": 2}] both objects
    // use slot 1, and without the clear the second "a" would count as a duplicate.
    void Open(bool object) {
        if (_depth == _open.size()) _open.emplace_back();
        Container& opened = _open[_depth++];
        opened.object = object;
        opened.expectKey = object;
        opened.keys.clear();
    }

    bool SkipComment() {
        if (_text.substr(_at, 2) == "//") {
            const std::size_t end = _text.find('\n', _at);
            _at = end == std::string_view::npos ? _text.size() : end + 1;
            return true;
        }
        if (_text.substr(_at, 2) == "/*") {
            const std::size_t end = _text.find("*/", _at + 2);
            if (end == std::string_view::npos) return false;
            _at = end + 2;
            return true;
        }
        return false;
    }

    // A string; when it is an object's key, checks that the object has no entry by that name yet.
    // Leaves _at past the end of the text when the string does not end.
    std::optional<TextProblem> String() {
        const std::size_t start = _at;
        std::size_t end = start + 1;
        bool escaped = false;
        while (end < _text.size() && _text[end] != '"') {
            // The character after a backslash is skipped with it, so an escaped quote does not end
            // the string. A backslash at the very end takes `end` past the size, which the test
            // below covers.
            if (_text[end] == '\\') {
                escaped = true;
                ++end;
            }
            ++end;
        }
        if (end >= _text.size()) {
            _at = _text.size() + 1;
            return std::nullopt;
        }
        _at = end + 1;
        if (_depth == 0 || !Top().expectKey) return std::nullopt;
        Top().expectKey = false;
        // The quotes are kept so that the piece is a complete JSON text, which can be parsed by
        // itself to undo the escapes.
        const std::string_view quoted = _text.substr(start, end + 1 - start);
        std::string key(quoted.substr(1, quoted.size() - 2));
        if (escaped) {
            // Keys spelt with escapes are compared by what they spell.
            try {
                key = Json::parse(quoted).get<std::string>();
            } catch (const Json::exception&) {
                // A bad escape ends the scan in the same way as an unfinished string, and the
                // parser reports it.
                _at = _text.size() + 1;
                return std::nullopt;
            }
        }
        // emplace leaves an existing entry alone, so on a duplicate `it` still holds the position
        // of the first one.
        const auto [it, added] = Top().keys.emplace(key, start);
        if (added) return std::nullopt;
        return TextProblem{start, "a second entry " + Quoted(key) + " in one object (the first is at " +
                                      LineAndColumn(_text, it->second + 1) + ")"};
    }

    // Takes the whole run of characters a number can contain without checking its form, which is
    // the parser's job. strtod gives infinity on overflow, so "1e400" is reported, while "1e-400"
    // comes out as zero or close to it and passes.
    std::optional<TextProblem> Number() {
        const std::size_t start = _at;
        while (_at < _text.size() &&
               std::string_view("0123456789+-.eE").find(_text[_at]) != std::string_view::npos)
            ++_at;
        // strtod needs a terminated string, which a view into the text is not.
        const std::string token(_text.substr(start, _at - start));
        if (!std::isinf(std::strtod(token.c_str(), nullptr))) return std::nullopt;
        return TextProblem{start, "the number " + (token.size() > 40 ? token.substr(0, 40) + "..." : token) +
                                      " is too large"};
    }

    // A view only: the text must outlive the scan.
    std::string_view _text;
    std::size_t _at = 0;
    // The objects and lists open at _at, outermost first; entries past _depth are kept for reuse.
    std::vector<Container> _open;
    std::size_t _depth = 0;
};

// The JSON pointer of a node inside a document, found by address; only called on the way to an error.
bool FindPointer(const Json& current, const Json* target, std::string& pointer) {
    // Comparing addresses rather than values tells apart equal nodes, such as two zeros in one
    // list.
    if (&current == target) return true;
    // Each failed branch cuts the pointer back to this length, so on success it holds just the
    // path to the target, and on failure what it held on entry.
    const std::size_t length = pointer.size();
    if (current.is_object()) {
        for (auto it = current.begin(); it != current.end(); ++it) {
            std::string key = it.key();
            std::string escaped;
            // JSON pointers use "/" as separator and "~" as escape, so the key "a/b" is written
            // "/a~1b".
            for (char c : key) {
                if (c == '~')
                    escaped += "~0";
                else if (c == '/')
                    escaped += "~1";
                else
                    escaped += c;
            }
            pointer += "/" + escaped;
            if (FindPointer(*it, target, pointer)) return true;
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

// The names carry their article so that they fit after "got " in a message. Integers are told
// apart from other numbers, so ReadInt can say "expected an integer, got a number" for 2.5.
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
    // Comes before Read, so a path that leads out is never opened.
    if (!files.IsInside(path)) throw LoadError(shown, "", "the path leads out of the data directory");
    std::optional<std::string> text = files.Read(path);
    if (!text) throw LoadError(shown, "", "no such file");
    // Must run before the parse: afterwards a duplicate entry would already have been dropped.
    if (const std::optional<TextProblem> problem = TextScan(*text).Run())
        throw LoadError(shown, LineAndColumn(*text, problem->byte + 1), problem->message);
    try {
        // The arguments mean no callback, errors thrown as exceptions, and comments skipped, which
        // is why TextScan skips comments too.
        return Json::parse(*text, nullptr, true, true);
    } catch (const Json::parse_error& error) {
        std::string reason = error.what();
        // Keep the parser's own reason, after its "parse error at line L, column C: " lead-in.
        const std::size_t colon = reason.find(": ");
        if (colon != std::string::npos) reason = reason.substr(colon + 2);
        throw LoadError(shown, LineAndColumn(*text, error.byte), "malformed JSON: " + reason);
    }
}

// Always throws, so the readers can use a value right after their check. The document's root has
// an empty pointer and is shown as "/", as is a node that is not found in the document. The search
// walks the tree, a cost paid only on failure.
void JsonReader::Fail(const Json& node, const std::string& message) const {
    std::string pointer;
    if (!FindPointer(_document, &node, pointer) || pointer.empty()) pointer = "/";
    throw LoadError(_file, pointer, message);
}

const Json& JsonReader::Member(const Json& object, const char* key) const {
    // find gives end() for a node that is not an object, so a list or a number here fails with the
    // same message as a missing entry.
    auto it = object.find(key);
    if (it == object.end()) Fail(object, std::string("expected a \"") + key + "\" entry");
    return *it;
}

void JsonReader::CheckKeys(const Json& object, std::initializer_list<std::string_view> allowed) const {
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (std::find(allowed.begin(), allowed.end(), it.key()) != allowed.end()) continue;
        // Reported at the entry's value, so the pointer ends in the unknown key itself.
        Fail(*it, "unknown entry " + Quoted(it.key()) + DidYouMean(it.key(), std::vector(allowed)));
    }
}

// Returns the node it was given, so the elements a caller loops over are still the document's own
// and Fail can locate them.
const Json& JsonReader::ReadList(const Json& value) const {
    if (!value.is_array()) Fail(value, std::string("expected a list, got ") + JsonTypeName(value));
    return value;
}

int JsonReader::ReadInt(const Json& value) const {
    // Judged by how the number is stored: 2.0 is a float and is refused, and so is an integer too
    // long for 64 bits, which the parser stores as a float.
    if (!value.is_number_integer())
        Fail(value, std::string("expected an integer, got ") + JsonTypeName(value));
    if (value.is_number_unsigned()) {
        // Compared as unsigned, because 18446744073709551615 read as a signed 64-bit value would
        // be -1 and pass.
        if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            Fail(value, "expected an integer that fits in 32 bits");
        }
        return static_cast<int>(value.get<std::uint64_t>());
    }
    const std::int64_t v = value.get<std::int64_t>();
    // The parser stores negative integers as signed, so this is where -2147483648 passes and
    // -2147483649 fails.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        Fail(value, "expected an integer that fits in 32 bits");
    }
    return static_cast<int>(v);
}

float JsonReader::ReadFloat(const Json& value) const {
    if (!value.is_number()) Fail(value, std::string("expected a number, got ") + JsonTypeName(value));
    const double number = value.get<double>();
    // Must precede the cast, since converting a double outside float's range is undefined.
    // Integers are accepted as well, so 1 reads as 1.0.
    if (std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max()))
        Fail(value, "expected a number within the range of a float (about 3.4e38), got " + value.dump());
    return static_cast<float>(number);
}

bool JsonReader::ReadBool(const Json& value) const {
    // No conversion from numbers: 0 and 1 are refused.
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
    // The size is settled before any indexing, as reading past the end of a const JSON list is
    // undefined.
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) {
        Fail(value, std::string("expected a colour [r, g, b] or [r, g, b, a], got ") + JsonTypeName(value));
    }
    Color color;
    color.r = ReadFloat(value[0]);
    color.g = ReadFloat(value[1]);
    color.b = ReadFloat(value[2]);
    // With three components, alpha keeps the value a new Color starts with.
    if (value.size() == 4) color.a = ReadFloat(value[3]);
    return color;
}

}  // namespace holdout::level_reader
