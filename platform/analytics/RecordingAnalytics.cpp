/*
 * Appends each event to a list in call order, with its own copies of the text and properties, so
 * that the list stays valid after the caller's data is gone.
 */
#include "platform/analytics/RecordingAnalytics.h"

namespace holdout {

namespace {
// Keeps null apart from an empty map: the first gives no value, the second a value without
// entries.
std::optional<AnalyticsProperties> Copy(const AnalyticsProperties* properties) {
    if (!properties) return std::nullopt;
    return *properties;
}
}  // namespace

void RecordingAnalytics::OnLevelStarted(std::string_view level, const AnalyticsProperties* properties) {
    _calls.push_back(Call{Call::Kind::LevelStarted, false, 0.0f, std::string(level), Copy(properties)});
}

void RecordingAnalytics::OnLevelFinished(bool completed, float score, std::string_view level,
                                         const AnalyticsProperties* properties) {
    _calls.push_back(Call{Call::Kind::LevelFinished, completed, score, std::string(level), Copy(properties)});
}

}  // namespace holdout
