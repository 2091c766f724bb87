/*
 * Appends one JSON object piece by piece to a buffer. Two fields keep the punctuation right:
 * _first tells whether the next key goes without a comma, and _depth counts the objects still
 * open. Fields and nested objects alike pass through Key, which writes the comma, the quoted key
 * and the colon. Begin must come first and each OpenObject needs its CloseObject before End; only
 * asserts check this, so a build without them would write malformed text.
 */
#include "platform/trace/JsonLine.h"

#include <cassert>
#include <cmath>
#include <iterator>
#include <type_traits>

namespace holdout {

JsonLine& JsonLine::Begin() {
    _buffer.clear();
    _buffer.push_back('{');
    _first = true;
    _depth = 1;
    return *this;
}

template <typename T>
JsonLine& JsonLine::Number(std::string_view key, T value) {
    // JSON has no NaN or infinity. This returns before Key is called, because Null writes the key
    // itself.
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return Null(key);
    }
    Key(key);
    fmt::format_to(std::back_inserter(_buffer), "{}", value);
    return *this;
}

JsonLine& JsonLine::Field(std::string_view key, bool value) {
    Key(key);
    _buffer.append(value ? std::string_view("true") : std::string_view("false"));
    return *this;
}

JsonLine& JsonLine::Field(std::string_view key, std::int64_t value) {
    return Number(key, value);
}

JsonLine& JsonLine::Field(std::string_view key, std::uint64_t value) {
    return Number(key, value);
}

JsonLine& JsonLine::Field(std::string_view key, double value) {
    return Number(key, value);
}

JsonLine& JsonLine::Field(std::string_view key, float value) {
    return Number(key, value);
}

JsonLine& JsonLine::Field(std::string_view key, std::string_view value) {
    Key(key);
    String(value);
    return *this;
}

JsonLine& JsonLine::Null(std::string_view key) {
    Key(key);
    _buffer.append(std::string_view("null"));
    return *this;
}

JsonLine& JsonLine::OpenObject(std::string_view key) {
    Key(key);
    _buffer.push_back('{');
    // The first key inside takes no comma: OpenObject("a") then Field("b", 1) appends "a":{"b":1.
    _first = true;
    ++_depth;
    return *this;
}

JsonLine& JsonLine::CloseObject() {
    assert(_depth > 1 && "CloseObject without OpenObject");
    _buffer.push_back('}');
    // The closed object is a member of the outer one, so the next key needs a comma even when the
    // nested object was empty.
    _first = false;
    --_depth;
    return *this;
}

JsonLine& JsonLine::End() {
    assert(_depth == 1 && "a line ended inside a nested object, or twice");
    _buffer.append(std::string_view("}\n"));
    // At zero, a further field or a second End trips its assert until Begin runs again.
    _depth = 0;
    return *this;
}

void JsonLine::Key(std::string_view key) {
    assert(_depth > 0 && "a field outside Begin/End");
    if (!_first) _buffer.push_back(',');
    _first = false;
    String(key);
    _buffer.push_back(':');
}

void JsonLine::String(std::string_view text) {
    _buffer.push_back('"');
    for (const char c : text) {
        switch (c) {
            case '"':
                _buffer.append(std::string_view("\\\""));
                break;
            case '\\':
                _buffer.append(std::string_view("\\\\"));
                break;
            case '\n':
                _buffer.append(std::string_view("\\n"));
                break;
            case '\r':
                _buffer.append(std::string_view("\\r"));
                break;
            case '\t':
                _buffer.append(std::string_view("\\t"));
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20)
                    fmt::format_to(std::back_inserter(_buffer), "\\u{:04x}", static_cast<unsigned>(c));
                else
                    _buffer.push_back(c);
        }
    }
    _buffer.push_back('"');
}

}  // namespace holdout
