#pragma once

// The analytics SDK: it hears each attempt at a level, when it starts and when it ends. The SDK in use
// is behind AnalyticsSdk::Current(); until one is installed it is one that drops every event. Every
// call is traced ("analytics"), whichever SDK is installed.

#include <string_view>

#include "platform/analytics/AnalyticsProperties.h"

namespace holdout {

class AnalyticsSdk {
public:
    AnalyticsSdk() = default;
    AnalyticsSdk(const AnalyticsSdk&) = delete;
    AnalyticsSdk& operator=(const AnalyticsSdk&) = delete;
    virtual ~AnalyticsSdk() = default;

    // `properties` may be null (no extra properties).
    void LevelStarted(std::string_view level, const AnalyticsProperties* properties);
    void LevelFinished(bool completed, float score, std::string_view level,
                       const AnalyticsProperties* properties);

    static AnalyticsSdk& Current();
    // The caller keeps `sdk` alive while it is installed; nullptr brings back the one that drops events.
    static void Install(AnalyticsSdk* sdk);

protected:
    virtual void OnLevelStarted(std::string_view level, const AnalyticsProperties* properties) = 0;
    virtual void OnLevelFinished(bool completed, float score, std::string_view level,
                                 const AnalyticsProperties* properties) = 0;
};

}  // namespace holdout
