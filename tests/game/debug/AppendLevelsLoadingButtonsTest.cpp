/*
 * Runs small in-memory worlds in which a component on a panel turns the build's level scenes into
 * load buttons, and compares the panel's children before and after the first frames. Build
 * supplies the scene and template files, and PanelRows flattens the panel into strings, so that
 * order, level index and label are checked in one comparison. The second test passes a template of
 * the wrong shape and expects one error line and an unchanged panel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/debug/DebugButtonLayout.h"
#include "platform/ui/RichText.h"
#include "tests/support/DebugFixture.h"
#include "tests/support/TestWorld.h"

namespace holdout {
namespace {

// The level buttons go between Before and After.
constexpr const char* PanelScene = R"({"objects": [{"name": "Panel", "children": [
    {"name": "Before"},
    {"name": "Levels", "components": [{"class": "AppendLevelsLoadingButtons", "ButtonPrefab": "LevelButton"}]},
    {"name": "After"}
]}]})";

constexpr const char* LevelButton = R"({"root": {"name": "LevelButton", "children": [
    {"name": "Layout", "components": [{"class": "DebugButtonLayout"}], "children": [
        {"name": "Label", "components": [{"class": "RichText"}]}
    ]}
]}})";

// The count includes scene 0, which holds the panel, so 6 yields scenes 0 to 5 and five level
// buttons, while 1 skips the loop and leaves no level to load.
test::TestWorld::Files Build(int scenes, const char* prefab) {
    test::TestWorld::Files files{{"scenes/0.json", PanelScene}, {"templates/LevelButton.json", prefab}};
    for (int i = 1; i < scenes; ++i) files["scenes/" + std::to_string(i) + ".json"] = R"({"objects": []})";
    return files;
}

// "name" for plain children, "name LevelIndex label" for level buttons.
std::vector<std::string> PanelRows(World& world) {
    std::vector<std::string> rows;
    for (const auto& child : test::ObjectAt(world, "Panel").Children()) {
        std::string row = child->GetName();
        // A child without a Layout keeps its bare name. One that has a Layout must also carry the
        // component and a first child with the text, since both are dereferenced here.
        if (const SceneObject* layout = child->Find("Layout")) {
            row += " " + std::to_string(layout->GetComponent<DebugButtonLayout>()->LevelIndex) + " " +
                   layout->GetChild(0).GetComponent<RichText>()->GetText();
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(AppendLevelsLoadingButtonsTest, OneButtonPerLevelSceneRightAfterItsObjectInBuildOrder) {
    struct Case {
        int scenes;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {6,
         {"Before", "Levels", "LevelButton 1 LOAD LEVEL 1", "LevelButton 2 LOAD LEVEL 2",
          "LevelButton 3 LOAD LEVEL 3", "LevelButton 4 LOAD LEVEL 4", "LevelButton 5 LOAD LEVEL 5", "After"}},
        {1, {"Before", "Levels", "After"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenes);
        test::TestWorld tw(Build(c.scenes, LevelButton));
        tw.Start();
        EXPECT_EQ(PanelRows(tw.GetWorld()), (std::vector<std::string>{"Before", "Levels", "After"}));
        // Three frames instead of one, so that a component adding its buttons again on each frame
        // would show up as repeated rows.
        tw.Step(3);
        EXPECT_EQ(PanelRows(tw.GetWorld()), c.rows) << "made once, on the first frame";
    }
}

TEST(AppendLevelsLoadingButtonsTest, PrefabWithoutLayoutAndLabelIsReportedAndMakesNoButtons) {
    // Created before the world so that messages from both Start and the first frame are recorded.
    test::LogRecorder log;
    test::TestWorld tw(Build(3, R"({"root": {"name": "LevelButton", "children": [{"name": "Layout"}]}})"));
    tw.Start();
    tw.Step();
    EXPECT_EQ(PanelRows(tw.GetWorld()), (std::vector<std::string>{"Before", "Levels", "After"}));
    std::vector<std::string> errors;
    for (const std::string& line : log.Lines()) {
        // Lines of other levels are left out, while the comparison of the whole list below still
        // demands exactly one error.
        if (line.starts_with("[error]")) errors.push_back(line);
    }
    EXPECT_EQ(
        errors,
        (std::vector<std::string>{
            "[error] templates/LevelButton.json: the level button template needs a first child with "
            "a DebugButtonLayout whose first child has a RichText; no level buttons made for \"Levels\""}));
}

}  // namespace
}  // namespace holdout
