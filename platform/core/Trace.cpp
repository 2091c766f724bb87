/*
 * Writes events as JSON lines to one process-wide trace file. Open sets the file and clock
 * together and Close clears both, so Write needs to test only the file before it reads the clock.
 * The line buffer is kept in the shared state and reused from one event to the next.
 */
#include "platform/core/Trace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/trace/JsonLine.h"

namespace holdout {

namespace {
struct TraceState {
    std::FILE* file = nullptr;
    const Time* clock = nullptr;
    std::string path;
    JsonLine line;
    // Set after the first failed write, so that a full disk gives one report, not one per line.
    bool failing = false;
};

TraceState& State() {
    static TraceState state;
    return state;
}

}  // namespace

bool Trace::Open(const std::string& file, const Time& clock, std::string& error) {
    // The old trace ends first, so a failed Open leaves no trace open.
    Close();
    std::FILE* opened = std::fopen(file.c_str(), "w");
    if (!opened) {
        error = std::strerror(errno);
        return false;
    }
    TraceState& state = State();
    state.file = opened;
    state.clock = &clock;
    state.path = file;
    state.failing = false;
    return true;
}

void Trace::Close() {
    TraceState& state = State();
    if (!state.file) return;
    std::fclose(state.file);
    state.file = nullptr;
    state.clock = nullptr;
}

bool Trace::IsOpen() {
    return State().file != nullptr;
}

void Trace::Write(std::string_view kind, std::initializer_list<TraceField> fields) {
    TraceState& state = State();
    if (!state.file) return;
    JsonLine& line = state.line;
    line.Begin()
        .Field("frame", state.clock->frameCount)
        .Field("time", state.clock->time)
        .Field("event", kind);
    for (const TraceField& field : fields) {
        std::visit(
            [&](auto value) {
                // Chosen at compile time for each type the variant can hold, because null has no
                // value to pass to Field.
                if constexpr (std::is_same_v<decltype(value), std::nullptr_t>)
                    line.Null(field.name);
                else
                    line.Field(field.name, value);
            },
            field.value.Get());
    }
    line.End();
    const std::string_view text = line.Text();
    // The flush is part of the test: fwrite may only fill a buffer, so a full disk can first show
    // when it is flushed.
    const bool written =
        std::fwrite(text.data(), 1, text.size(), state.file) == text.size() && std::fflush(state.file) == 0;
    if (!written && !state.failing)
        Log::Error("trace: cannot write {}: {}", state.path, std::strerror(errno));
    // A successful write clears the flag, so a later failure is reported again.
    state.failing = !written;
}

}  // namespace holdout
