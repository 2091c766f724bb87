#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Text.h"
#include "tests/support/DebugFixture.h"
#include "tests/support/TestWorld.h"

namespace holdout {
namespace {

constexpr const char* Scene = R"({"objects": [
    {"name": "FPS", "components": [{"class": "Text"}, {"class": "FPSDisplay", "textui": "FPS"}]}
]})";

TEST(FPSDisplayTest, LineStartsHighRefreshesFiveTimesASecondAndSettles) {
    test::TestWorld tw({{"scenes/main.json", Scene}});
    tw.Start();
    const Text& line = test::ComponentAt<Text>(tw.GetWorld(), "FPS");
    tw.Step();
    // The average starts at 0: one step of a tenth of 1/60 s.
    EXPECT_EQ(line.GetText(), "FPS: 600 fps (1.7 ms)");
    tw.Step(11);
    EXPECT_EQ(line.GetText(), "FPS: 600 fps (1.7 ms)") << "not refreshed before 0.2 s";
    tw.Step(2);
    EXPECT_NE(line.GetText(), "FPS: 600 fps (1.7 ms)");
    tw.Step(180);
    EXPECT_EQ(line.GetText(), "FPS: 60 fps (16.7 ms)");
}

TEST(FPSDisplayTest, NothingIsComputedWhileHiddenAndShowingRefreshesAtOnce) {
    test::TestWorld tw({{"scenes/main.json", Scene}});
    tw.Start();
    tw.Step(180);
    SceneObject& display = test::ObjectAt(tw.GetWorld(), "FPS");
    const Text& line = test::ComponentAt<Text>(tw.GetWorld(), "FPS");
    ASSERT_EQ(line.GetText(), "FPS: 60 fps (16.7 ms)");

    display.SetActive(false);
    tw->SetFixedStep(1.0 / 30.0);
    tw.Step(90);
    display.SetActive(true);
    // One step from the 1/60 s kept while hidden towards 1/30 s: had the average run on while hidden it
    // would read 30 fps; had the refresh not restarted, the old line would stay.
    EXPECT_EQ(line.GetText(), "FPS: 55 fps (18.3 ms)");
    tw.Step(360);
    EXPECT_EQ(line.GetText(), "FPS: 30 fps (33.3 ms)");
}

}  // namespace
}  // namespace holdout
