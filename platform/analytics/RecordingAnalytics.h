#pragma once

// An analytics SDK for tests: it keeps every call.

#include <optional>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsSdk.h"

namespace holdout {

class RecordingAnalytics final : public AnalyticsSdk {
public:
    struct Call {
        enum class Kind { LevelStarted, LevelFinished };
        Kind kind = Kind::LevelStarted;
        // LevelFinished only.
        bool completed = false;
        float score = 0.0f;
        std::string level;
        // Empty when the call passed no properties.
        std::optional<AnalyticsProperties> properties;
    };

    const std::vector<Call>& Calls() const { return _calls; }
    void Clear() { _calls.clear(); }

protected:
    void OnLevelStarted(std::string_view level, const AnalyticsProperties* properties) override;
    void OnLevelFinished(bool completed, float score, std::string_view level,
                         const AnalyticsProperties* properties) override;

private:
    std::vector<Call> _calls;
};

}  // namespace holdout
