#pragma once

// The trace: one JSON object a line for every observable event of a run, written to the file given
// with --trace. Each line starts with the frame count and game time of the world's clock, then the
// event's kind and its fields:
//
//     {"frame":120,"time":2,"event":"state","state":"Play","level":1}
//
// The platform traces store writes, analytics and haptics calls, device vibration, sounds, scene
// loads and screens; game code traces its own events (state changes, shots, hits, damage, deaths):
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
#include <variant>

namespace holdout {

struct Time;

// One field value of a trace line: a bool, an integer, a number, a text or null. Texts are viewed,
// not copied: they only need to live until Write returns.
class TraceValue {
public:
    using Value = std::variant<std::nullptr_t, bool, std::int64_t, float, double, std::string_view>;

    TraceValue(std::nullptr_t) : _value(nullptr) {}
    TraceValue(bool value) : _value(value) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) TraceValue(T value) : _value(static_cast<std::int64_t>(value)) {}
    TraceValue(float value) : _value(value) {}
    TraceValue(double value) : _value(value) {}
    TraceValue(const char* value) : _value(std::string_view(value)) {}
    TraceValue(std::string_view value) : _value(value) {}
    TraceValue(const std::string& value) : _value(std::string_view(value)) {}

    const Value& Get() const { return _value; }

private:
    Value _value;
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
