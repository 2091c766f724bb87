/*
 * Sends a start and an end event for each level number through a recording SDK and checks the
 * level text that both carry.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/flow/PelmoraManager.h"
#include "platform/analytics/RecordingAnalytics.h"

namespace holdout {
namespace {

TEST(PelmoraManagerTest, LevelsGoToTheSdkWithAtLeastThreeDigits) {
    struct Case {
        int level;
        const char* text;
    };
    // Padding stops at three digits, so 1234 passes whole. The minus sign is not counted as a
    // digit: -7 becomes -007.
    const Case cases[] = {{1, "001"}, {7, "007"}, {12, "012"}, {1234, "1234"}, {0, "000"}, {-7, "-007"}};
    RecordingAnalytics analytics;
    AnalyticsSdk::Install(&analytics);
    for (const Case& c : cases) {
        analytics.Clear();
        PelmoraManager::GameStartEvent(c.level);
        PelmoraManager::GameEndEvent(true, 12.5f, c.level);
        ASSERT_EQ(analytics.Calls().size(), 2u);
        EXPECT_EQ(analytics.Calls()[0].level, c.text);
        EXPECT_EQ(analytics.Calls()[1].level, c.text);
        EXPECT_EQ(analytics.Calls()[1].score, 12.5f);
        EXPECT_FALSE(analytics.Calls()[0].properties.has_value());
    }
    // The recorder is a local variable, so the SDK must let go of its pointer before the test
    // returns.
    AnalyticsSdk::Install(nullptr);
}

}  // namespace
}  // namespace holdout
