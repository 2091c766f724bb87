/*
 * Public calls write a trace entry and then hand the event to the protected virtual of the same
 * SDK, so an implementation cannot bypass the trace. Current picks the installed SDK or a built-in
 * one that ignores events.
 */
#include "platform/analytics/AnalyticsSdk.h"

#include "platform/core/Trace.h"

namespace holdout {

namespace {
class DroppingAnalytics final : public AnalyticsSdk {
protected:
    void OnLevelStarted(std::string_view, const AnalyticsProperties*) override {}
    void OnLevelFinished(bool, float, std::string_view, const AnalyticsProperties*) override {}
};

// Not owned. Null stands for the default, so the state at start and the state after uninstalling
// are the same.
AnalyticsSdk* installed = nullptr;

AnalyticsSdk& DefaultSdk() {
    // Built on first use, so it does not depend on the order in which statics are set up.
    static DroppingAnalytics sdk;
    return sdk;
}
}  // namespace

void AnalyticsSdk::LevelStarted(std::string_view level, const AnalyticsProperties* properties) {
    Trace::Write("analytics", {{"call", "level_started"}, {"level", level}});
    OnLevelStarted(level, properties);
}

void AnalyticsSdk::LevelFinished(bool completed, float score, std::string_view level,
                                 const AnalyticsProperties* properties) {
    Trace::Write("analytics",
                 {{"call", "level_finished"}, {"completed", completed}, {"score", score}, {"level", level}});
    OnLevelFinished(completed, score, level, properties);
}

AnalyticsSdk& AnalyticsSdk::Current() {
    return installed ? *installed : DefaultSdk();
}

void AnalyticsSdk::Install(AnalyticsSdk* sdk) {
    installed = sdk;
}

}  // namespace holdout
