#pragma once

// The trace: one JSON object a line for every observable event of a run, written to the file given
// with --trace. Each line starts with the frame count and game time of the world's clock, then the
// event's kind and its fields:
//
//     {"frame":120,"time":2,"event":"state","state":"Play","level":1}
//
// The platform traces store writes, analytics and haptics calls, device vibration, sounds, scene
// loads and screens; game code traces its own state changes:
//
//     Trace::Write("state", {{"state", "Play"}, {"level", 3}});
//
// Every kind and field is listed in docs/trace.md. Lines are flushed as they are written, so a trace
// survives a crash. Write does nothing, and allocates nothing, while no trace is open.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace holdout {

struct Time;

// One field value of a trace line: a bool, an integer, a number, a text or null. Texts are viewed,
// not copied: they only need to live until Write returns.
class TraceValue {
public:
    enum class Kind : std::uint8_t { Null, Bool, Int, Float, Double, Text };

    TraceValue(std::nullptr_t) : _kind(Kind::Null) {}
    TraceValue(bool value) : _kind(Kind::Bool), _bool(value) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) TraceValue(T value)
        : _kind(Kind::Int), _int(static_cast<std::int64_t>(value)) {}
    TraceValue(float value) : _kind(Kind::Float), _float(value) {}
    TraceValue(double value) : _kind(Kind::Double), _double(value) {}
    TraceValue(const char* value) : _kind(Kind::Text), _text(value) {}
    TraceValue(std::string_view value) : _kind(Kind::Text), _text(value) {}
    TraceValue(const std::string& value) : _kind(Kind::Text), _text(value) {}

    Kind GetKind() const { return _kind; }
    bool AsBool() const { return _bool; }
    std::int64_t AsInt() const { return _int; }
    float AsFloat() const { return _float; }
    double AsDouble() const { return _double; }
    std::string_view AsText() const { return _text; }

private:
    Kind _kind;
    union {
        bool _bool;
        std::int64_t _int;
        float _float;
        double _double;
    };
    std::string_view _text;
};

struct TraceField {
    std::string_view name;
    TraceValue value;
};

class Trace {
public:
    // Starts a trace in `file` (replacing what was there), stamped from `clock`, which must outlive
    // the trace. Returns false, with the reason in `error`, when the file cannot be written.
    static bool Open(const std::string& file, const Time& clock, std::string& error);
    // Ends the trace; lines written after this are dropped.
    static void Close();
    static bool IsOpen();

    // Writes one line: frame, time, "event": kind, then the fields in order.
    static void Write(std::string_view kind, std::initializer_list<TraceField> fields = {});
};

}  // namespace holdout
