/*
 * Checks where a VerticalLayoutGroup puts its children, both in one column and in a grid. Each
 * test gives a TestWorld an inline scene, loads it with Start, runs a frame with Step and then
 * reads anchored positions by object path. Positions are compared exactly, which works because the
 * sizes and gaps are whole numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/SceneObject.h"
#include "platform/scene/LoadError.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

namespace holdout::test {
namespace {

glm::vec2 AnchoredAt(TestWorld& tw, const char* path) {
    return ComponentAt<RectTransform>(tw.GetWorld(), path).GetAnchoredPosition();
}

TEST(VerticalLayoutGroupTest, StacksActiveChildrenFromTheTopAndFollowsChanges) {
    TestWorld tw({{"scenes/main.json", R"({"objects": [{"name": "UI", "components": [{"class": "Canvas"}],
        "children": [{"name": "List", "components": [
            {"class": "RectTransform", "SizeDelta": [400, 800]},
            {"class": "VerticalLayoutGroup", "Spacing": 10, "PaddingTop": 20}],
          "children": [
            {"name": "A", "components": [{"class": "RectTransform", "AnchorMin": [0.5, 1], "AnchorMax": [0.5, 1],
                                          "Pivot": [0.5, 1], "AnchoredPosition": [5, 0], "SizeDelta": [100, 100]}]},
            {"name": "Hidden", "active": false, "components": [{"class": "RectTransform", "SizeDelta": [100, 300]}]},
            {"name": "Bare"},
            {"name": "B", "components": [{"class": "RectTransform", "AnchorMin": [0.5, 1], "AnchorMax": [0.5, 1],
                                          "Pivot": [0.5, 1], "SizeDelta": [100, 50]}]},
            {"name": "C", "components": [{"class": "RectTransform", "AnchorMin": [0.5, 1], "AnchorMax": [0.5, 1],
                                          "Pivot": [0.5, 1], "SizeDelta": [100, 100]}]}]}]}]})"}});
    tw.Start();
    tw.Step();
    // A starts at the top padding, y = -20, and keeps its authored x of 5.
    EXPECT_EQ(AnchoredAt(tw, "UI/List/A"), glm::vec2(5, -20));
    // -20 - 100 (A's height) - 10 (Spacing) = -130: Hidden, being inactive, and Bare, having no
    // RectTransform, take up neither height nor a gap.
    EXPECT_EQ(AnchoredAt(tw, "UI/List/B"), glm::vec2(0, -130));
    EXPECT_EQ(AnchoredAt(tw, "UI/List/C"), glm::vec2(0, -190));

    tw->FindObject("UI/List/Hidden")->SetActive(true);
    tw.Step();
    // Hidden now adds its height of 300 and one gap of 10, so B and C both move down by 310.
    EXPECT_EQ(AnchoredAt(tw, "UI/List/B"), glm::vec2(0, -440));
    EXPECT_EQ(AnchoredAt(tw, "UI/List/C"), glm::vec2(0, -500));
}

TEST(VerticalLayoutGroupTest, ColumnsFillRowsFromTheLeftAroundTheMiddle) {
    std::string children;
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        if (!children.empty()) children += ", ";
        children +=
            std::string(R"({"name": ")") + name +
            R"(", "components": [{"class": "RectTransform", "AnchorMin": [0.5, 1], "AnchorMax": [0.5, 1],
                         "Pivot": [0.5, 1], "SizeDelta": [100, 50]}]})";
    }
    TestWorld tw({{"scenes/main.json", R"({"objects": [{"name": "UI", "components": [{"class": "Canvas"}],
        "children": [{"name": "Grid", "components": [{"class": "RectTransform", "SizeDelta": [400, 800]},
            {"class": "VerticalLayoutGroup", "Spacing": 10, "PaddingTop": 20, "Columns": 2, "ColumnSpacing": 300}],
          "children": [)" + children + "]}]}]}"}});
    tw.Start();
    tw.Step();
    // Two columns 300 apart, centred on x = 0, lie at -150 and 150.
    EXPECT_EQ(AnchoredAt(tw, "UI/Grid/A"), glm::vec2(-150, -20));
    EXPECT_EQ(AnchoredAt(tw, "UI/Grid/B"), glm::vec2(150, -20));
    // Each row lies 50 + 10 = 60 below the one before.
    EXPECT_EQ(AnchoredAt(tw, "UI/Grid/C"), glm::vec2(-150, -80));
    // E is alone in the third row and still takes the left column instead of being centred.
    EXPECT_EQ(AnchoredAt(tw, "UI/Grid/E"), glm::vec2(-150, -140));

    TestWorld bad{
        {"scenes/main.json",
         R"({"objects": [{"name": "A", "components": [{"class": "VerticalLayoutGroup", "Columns": 0}]}]})"}};
    // A column count of zero is refused while the scene loads, so Start throws and the constructor
    // above does not.
    EXPECT_THROW(bad.Start(), LoadError);
}

}  // namespace
}  // namespace holdout::test
