/*
 * Checks the analytics log as it appears on disk: one JSON object per line, added after what
 * earlier sessions wrote. The tests open a JsonlAnalytics on a directory, send level events and
 * read the file back. They also cover a file whose last line was cut short and a directory that
 * cannot be written to.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "platform/analytics/JsonlAnalytics.h"
#include "platform/core/Log.h"
#include "tests/support/JsonLines.h"
#include "tests/support/ScratchDir.h"

namespace holdout::test {
namespace {

TEST(JsonlAnalyticsTest, EachEventIsOneFlushedLineAppendedToTheFile) {
    ScratchDir dir;
    {
        // This session is closed before the next one opens the same file. Finding its event as the
        // first line later proves that opening appends and does not start the file over.
        JsonlAnalytics earlier(dir.Path().string());
        earlier.LevelStarted("001", nullptr);
    }
    JsonlAnalytics analytics(dir.Path().string());
    EXPECT_EQ(analytics.File(), dir.File("analytics.jsonl"));
    // The quotation marks inside the value make sure it is escaped; written raw, they would end
    // the JSON string early.
    const AnalyticsProperties properties{{"mode", "daily \"hard\""}};
    analytics.LevelFinished(true, 250.0f, "001", nullptr);
    analytics.LevelFinished(false, 12.5f, "1234", &properties);

    // Read while the SDK is still open: every line is already on disk.
    std::vector<nlohmann::json> lines = JsonLines(dir.Read("analytics.jsonl"));
    ASSERT_EQ(lines.size(), 3u);
    const std::regex iso8601(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    for (nlohmann::json& line : lines) {
        EXPECT_TRUE(std::regex_match(line.at("timestamp").get<std::string>(), iso8601)) << line.dump();
        // The time differs on every run, so only its form is checked. Removing it lets the rest of
        // the line be compared as a whole, which also reveals unexpected extra keys.
        line.erase("timestamp");
    }
    EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"event":"level_started","level":"001"})"));
    EXPECT_EQ(lines[1], nlohmann::json::parse(
                            R"({"event":"level_finished","completed":true,"score":250,"level":"001"})"));
    EXPECT_EQ(lines[2], nlohmann::json::parse(
                            R"({"event":"level_finished","completed":false,"score":12.5,"level":"1234",
                                                 "properties":{"mode":"daily \"hard\""}})"));
    // The documented key order, byte for byte.
    EXPECT_EQ(dir.Read("analytics.jsonl").substr(0, 39), R"({"event":"level_started","level":"001",)");
}

TEST(JsonlAnalyticsTest, ALastLineCutShortIsEndedBeforeTheNextEvent) {
    ScratchDir dir;
    // Ends inside the level's value, with no closing quote, brace or line break, as a write that
    // stopped halfway would.
    const std::string torn = R"({"event":"level_started","level":"0)";
    dir.Write("analytics.jsonl", R"({"event":"level_started","level":"001"})"
                                 "\n" +
                                     torn);
    {
        JsonlAnalytics analytics(dir.Path().string());
        analytics.LevelStarted("002", nullptr);
    }
    // A temporary that opens the file, writes its event and closes again within this statement.
    // The file now ends in a whole line, unlike for the session before.
    JsonlAnalytics(dir.Path().string()).LevelStarted("003", nullptr);
    const std::string text = dir.Read("analytics.jsonl");
    std::vector<std::string> lines;
    // Collects only text that ends in a line break. Four entries therefore mean that the whole
    // line, the torn one and both new events were all ended properly.
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    ASSERT_EQ(lines.size(), 4u) << text;
    EXPECT_EQ(lines[1], torn);
    EXPECT_EQ(nlohmann::json::parse(lines[2]).at("level"), "002");
    EXPECT_EQ(nlohmann::json::parse(lines[3]).at("level"), "003") << "a whole last line gets no blank line";
}

TEST(JsonlAnalyticsTest, UnwritableFileIsReportedOnceAndNeverStopsTheGame) {
    std::vector<std::string> errors;
    const int listener = Log::AddListener([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    {
        // The directory does not exist, so the file cannot be opened. The block ends before the
        // listener is removed, so an error logged on closing would be counted too.
        JsonlAnalytics analytics("/nonexistent/holdout-saves");
        analytics.LevelStarted("001", nullptr);
        analytics.LevelFinished(false, 0.0f, "001", nullptr);
    }
    // Removed before the assertions, since a failing ASSERT returns at once and would leave a
    // listener that refers to the destroyed errors list.
    Log::RemoveListener(listener);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("/nonexistent/holdout-saves/analytics.jsonl"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace holdout::test
