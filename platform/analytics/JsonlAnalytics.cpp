/*
 * Builds each event as one JSON line in the reused buffer _line and appends it to a file that
 * stays open for the object's lifetime. The two event hooks write their own fields, then Finish
 * adds the timestamp and properties, writes and flushes. The constructor leaves _stream null when
 * the file cannot be opened, and Finish then drops the line.
 */
#include "platform/analytics/JsonlAnalytics.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/core/Log.h"

namespace holdout {

namespace {
// "2026-05-01T12:00:00.123Z"
std::string UtcTimestamp() {
    // Seconds and milliseconds come from one clock reading, so they cannot fall on different sides
    // of a second.
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    return fmt::format("{}.{:03}Z", std::string_view(text, length), millis);
}
}  // namespace

JsonlAnalytics::JsonlAnalytics(const std::string& saveDir)
    : _file((std::filesystem::path(saveDir) / FileName).string()) {
    // Mode "a+" creates a missing file, allows the last byte to be read back, and puts each write
    // at the end.
    _stream = std::fopen(_file.c_str(), "a+");
    if (!_stream) {
        Log::Error("analytics: cannot open {}: {}; events are not kept", _file, std::strerror(errno));
        _failing = true;
        return;
    }
    // A last line cut short (a power cut, a full disk) is ended here, so that the next event starts a
    // line of its own instead of being glued onto it.
    if (std::fseek(_stream, -1, SEEK_END) == 0 && std::fgetc(_stream) != '\n') {
        // C requires a repositioning between a read and a write on the same stream. An empty file
        // does not get here, since seeking to one byte before its end fails.
        std::fseek(_stream, 0, SEEK_END);
        if (std::fputc('\n', _stream) == EOF || std::fflush(_stream) != 0) {
            Log::Error("analytics: cannot write {}: {}", _file, std::strerror(errno));
            _failing = true;
        }
    }
    std::fseek(_stream, 0, SEEK_END);
}

JsonlAnalytics::~JsonlAnalytics() {
    if (_stream) std::fclose(_stream);
}

void JsonlAnalytics::OnLevelStarted(std::string_view level, const AnalyticsProperties* properties) {
    _line.Begin().Field("event", "level_started").Field("level", level);
    Finish(properties);
}

void JsonlAnalytics::OnLevelFinished(bool completed, float score, std::string_view level,
                                     const AnalyticsProperties* properties) {
    _line.Begin()
        .Field("event", "level_finished")
        .Field("completed", completed)
        .Field("score", score)
        .Field("level", level);
    Finish(properties);
}

void JsonlAnalytics::Finish(const AnalyticsProperties* properties) {
    _line.Field("timestamp", UtcTimestamp());
    if (properties) {
        _line.OpenObject("properties");
        for (const auto& [name, value] : *properties) _line.Field(name, value);
        _line.CloseObject();
    }
    _line.End();
    if (!_stream) return;
    const std::string_view text = _line.Text();
    // fwrite may only fill the stream's buffer, so a full disk can first show up in fflush; both
    // must succeed.
    const bool written =
        std::fwrite(text.data(), 1, text.size(), _stream) == text.size() && std::fflush(_stream) == 0;
    // _failing still holds the previous event's outcome here, so only the change from working to
    // failing is logged. It must be updated after this test.
    if (!written && !_failing) Log::Error("analytics: cannot write {}: {}", _file, std::strerror(errno));
    _failing = !written;
}

}  // namespace holdout
