#pragma once

// The stand-in for the publisher's analytics SDK: one JSON object a line in <save dir>/analytics.jsonl,
// appended and flushed per event, with the wall-clock time in ISO 8601 UTC:
//
//     {"event":"level_started","level":"001","timestamp":"2026-05-01T12:00:00.000Z"}
//     {"event":"level_finished","completed":true,"score":250,"level":"001","timestamp":"..."}
//
// Extra properties, when given, follow as "properties": {"name": "value", ...}. Analytics never stop
// the game: a file that cannot be opened or written is reported in the log once, and events are
// dropped until a write works again. A last line left unended by an earlier run is ended before the
// first event of this one.

#include <cstdio>
#include <string>

#include "platform/analytics/AnalyticsSdk.h"
#include "platform/trace/JsonLine.h"

namespace holdout {

class JsonlAnalytics final : public AnalyticsSdk {
public:
    static constexpr const char* FileName = "analytics.jsonl";

    // Opens (or creates) the file in `saveDir`, which must exist.
    explicit JsonlAnalytics(const std::string& saveDir);
    ~JsonlAnalytics() override;

    const std::string& File() const { return _file; }

protected:
    void OnLevelStarted(std::string_view level, const AnalyticsProperties* properties) override;
    void OnLevelFinished(bool completed, float score, std::string_view level,
                         const AnalyticsProperties* properties) override;

private:
    void Finish(const AnalyticsProperties* properties);

    std::string _file;
    std::FILE* _stream = nullptr;
    JsonLine _line;
    // Set while writes fail, so that a failing disk gives one report, not one per event.
    bool _failing = false;
};

}  // namespace holdout
