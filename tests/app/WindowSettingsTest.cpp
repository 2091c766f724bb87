/*
 * Checks that window settings survive a save and a load, and what loading does with a missing or
 * damaged file. Load returns usable settings in each of these cases and tells of trouble only
 * through the problem string.
 */
#include "app/backend/WindowSettings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/ScratchDir.h"

namespace holdout {
namespace {

TEST(WindowSettingsTest, SavedSettingsReadBackAndAMissingFileGivesDefaults) {
    const test::ScratchDir dir;
    // The holdout directory does not exist yet: the first Load must take that as no problem, and
    // Save must create it.
    const std::string file = (dir.Path() / "holdout" / "settings.json").string();
    std::string problem;
    EXPECT_EQ(WindowSettings::Load(file, problem), WindowSettings{});
    EXPECT_EQ(problem, "");

    const WindowSettings saved{600, 1000, true, 0.25f, false};
    ASSERT_TRUE(saved.Save(file, problem)) << problem;
    EXPECT_EQ(WindowSettings::Load(file, problem), saved);
    EXPECT_EQ(problem, "");
}

TEST(WindowSettingsTest, ADamagedFileIsReportedKeptAsideAndReplacedByDefaults) {
    // The first two rows fail for the file as a whole, the others for a single field, which the
    // reason must name.
    const struct {
        const char* what;
        const char* text;
        const char* reason;
    } cases[] = {
        {"cut short", "{\"window_width\": 5", "parse error"},
        {"not an object", "[1, 2]", "expected a JSON object"},
        {"wrong type", "{\"fullscreen\": \"yes\"}", "\"fullscreen\": wrong type"},
        {"out of range", "{\"volume\": 3}", "\"volume\": out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const test::ScratchDir dir;
        dir.Write("settings.json", c.text);
        const std::string file = (dir.Path() / "settings.json").string();
        std::string problem;
        EXPECT_EQ(WindowSettings::Load(file, problem), WindowSettings{});
        EXPECT_NE(problem.find(file), std::string::npos) << problem;
        EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
        // The damaged text is kept unchanged under a new name. With the original gone, the next
        // load finds a missing file and gives defaults without a report.
        EXPECT_EQ(dir.Read("settings.json.damaged"), c.text);
        EXPECT_FALSE(std::filesystem::exists(file));
    }
}

}  // namespace
}  // namespace holdout
