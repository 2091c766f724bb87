// Rect layout under a canvas: point and stretch anchors on screens of two sizes, the Transform kept in
// step with the rectangle both ways, children that keep their anchored positions when their parent
// changes, copies placed by their anchored position, and bad layout data.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Screen.h"
#include "platform/scene/LoadError.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace holdout::test {
namespace {

class RectTransformTest : public UiTest {};

// A full-screen canvas (reference 1080 x 1920) with the given children.
TestWorld::Files Canvas(const std::string& children, TestWorld::Files more = {}) {
    // `children` is the inside of a JSON array, with its objects split by commas. `more` carries
    // further files such as templates; an entry of its own for scenes/main.json would be
    // overwritten here.
    more["scenes/main.json"] =
        R"({"objects": [{"name": "UI", "components": [{"class": "Canvas"}], "children": [)" + children +
        "]}]}";
    return more;
}

TEST_F(RectTransformTest, AnchorsPinOrStretchOnEveryScreen) {
    // Where the two anchors meet, SizeDelta is the size itself; where they are apart, it is added
    // to the span between them. Inset is 1080 - 40 = 1040 wide, and Strip inside it 1040 - 20 =
    // 1020. Bar does both: it stretches across and keeps a height of 150.
    TestWorld tw(Canvas(R"(
        {"name": "Centre", "components": [{"class": "RectTransform", "SizeDelta": [200, 100]}]},
        {"name": "TopRight", "components": [{"class": "RectTransform", "AnchorMin": [1, 1], "AnchorMax": [1, 1],
            "Pivot": [1, 1], "AnchoredPosition": [-20, -20], "SizeDelta": [100, 50]}]},
        {"name": "Inset", "components": [{"class": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1],
            "SizeDelta": [-40, -40]}],
         "children": [
            {"name": "Strip", "components": [{"class": "RectTransform", "AnchorMin": [0, 1],
                "AnchorMax": [1, 1], "Pivot": [0.5, 1], "SizeDelta": [-20, 100]}]}]},
        {"name": "Bar", "components": [{"class": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 0],
            "Pivot": [0.5, 0], "AnchoredPosition": [0, 10], "SizeDelta": [0, 150]}]})"));
    struct Case {
        const char* path;
        Rect onReference;  // 1080 x 1920, scale 1
        Rect onTallPhone;  // 1440 x 3200: scale 4/3, canvas 1080 x 2400
    };
    const float k = 4.0f / 3.0f;
    // The tall phone's values are canvas units times k. Before scaling, Centre starts at y = 2400
    // / 2 - 50 = 1150 and TopRight at 2400 - 20 - 50 = 2330. Only Inset is stretched vertically,
    // so its height alone grows in canvas units, from 1880 to 2360.
    const Case cases[] = {
        {"UI/Centre", {440, 910, 200, 100}, {440 * k, 1150 * k, 200 * k, 100 * k}},
        {"UI/TopRight", {960, 1850, 100, 50}, {960 * k, 2330 * k, 100 * k, 50 * k}},
        {"UI/Inset", {20, 20, 1040, 1880}, {20 * k, 20 * k, 1040 * k, 2360 * k}},
        {"UI/Inset/Strip", {30, 1800, 1020, 100}, {30 * k, 2280 * k, 1020 * k, 100 * k}},
        {"UI/Bar", {0, 10, 1080, 150}, {0, 10 * k, 1440, 150 * k}},
    };
    tw.Start();
    for (int screen = 0; screen < 2; ++screen) {
        if (screen == 1) {
            Screen::SetSize(1440, 3200);
            // The step gives the canvas a frame in which to lay itself out for the new size.
            tw.Step();
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.path << " on screen " << screen);
            const RectTransform& rect = ComponentAt<RectTransform>(tw.GetWorld(), c.path);
            const Rect expected = screen == 0 ? c.onReference : c.onTallPhone;
            ExpectRect(rect.ScreenRect(), expected);
            // The Transform's world position is the pivot's screen point.
            const glm::vec2 pivot = expected.Min() + expected.Size() * rect.GetPivot();
            // TopRight has its pivot at (1, 1), so on the reference screen its Transform sits at
            // (1060, 1900), the far corner of the rectangle and not its centre.
            const glm::vec3 position = rect.GetTransform().GetPosition();
            EXPECT_NEAR(position.x, pivot.x, 0.01f);
            EXPECT_NEAR(position.y, pivot.y, 0.01f);
        }
    }
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheRectAndTheReverse) {
    TestWorld tw(Canvas(R"({"name": "Icon", "position": [0, 0, 7],
        "components": [{"class": "RectTransform", "SizeDelta": [40, 40]}]})"));
    tw.Start();
    RectTransform& icon = ComponentAt<RectTransform>(tw.GetWorld(), "UI/Icon");
    Transform& transform = icon.GetTransform();

    // The pivot is in the middle here, so the 40 x 40 rectangle starts 20 before the point on both
    // axes. The anchor is the canvas centre (540, 960), which makes the anchored position (100 -
    // 540, 200 - 960).
    transform.SetPosition({100.0f, 200.0f, 7.0f});
    ExpectRect(icon.ScreenRect(), {80, 180, 40, 40});
    EXPECT_EQ(icon.GetAnchoredPosition(), glm::vec2(-440.0f, -760.0f));

    // The layout sets x and y only; z keeps its 7.
    icon.SetAnchoredPosition({10.0f, 20.0f});
    EXPECT_EQ(transform.GetPosition(), glm::vec3(550.0f, 980.0f, 7.0f));

    // A new screen keeps the anchored position, not the pixel position.
    Screen::SetSize(540, 960);
    tw.Step();
    // The scale is now 0.5 and the canvas centre is at pixel (270, 480), so the Transform lands on
    // 270 + 10 * 0.5 = 275 and 480 + 20 * 0.5 = 490, and the 40-unit icon covers 20 pixels.
    EXPECT_EQ(icon.GetAnchoredPosition(), glm::vec2(10.0f, 20.0f));
    EXPECT_EQ(transform.GetPosition(), glm::vec3(275.0f, 490.0f, 7.0f));
    ExpectRect(icon.ScreenRect(), {265, 480, 20, 20});
}

TEST_F(RectTransformTest, ChildrenKeepTheirAnchoredPositionsWhenTheParentChanges) {
    TestWorld tw(
        Canvas(R"({"name": "Panel", "components": [{"class": "RectTransform", "SizeDelta": [400, 400]}],
        "children": [
            {"name": "Corner", "components": [{"class": "RectTransform", "AnchorMin": [1, 1],
                "AnchorMax": [1, 1], "Pivot": [1, 1], "SizeDelta": [50, 50]}]},
            {"name": "Fill", "components": [{"class": "RectTransform", "AnchorMin": [0, 0],
                "AnchorMax": [1, 1], "SizeDelta": [0, 0]}],
             "children": [{"name": "Dot", "components": [{"class": "RectTransform", "AnchorMin": [0, 0],
                "AnchorMax": [0, 0], "Pivot": [0, 0], "SizeDelta": [10, 10]}]}]}]})"));
    tw.Start();
    World& world = tw.GetWorld();
    RectTransform& panel = ComponentAt<RectTransform>(world, "UI/Panel");
    // No step is run in this test after the start, so a change to the panel must already show in
    // its children when they are read here.
    auto screenRect = [&](const char* path) { return ComponentAt<RectTransform>(world, path).ScreenRect(); };

    // Panel stays centred on (540, 960) and now spans 240 to 840 by 860 to 1060. Corner hangs by
    // its pivot from (840, 1060) and starts 50 before it. Dot sits under Fill, so it shows that
    // the change passes down two levels.
    panel.SetSizeDelta({600.0f, 200.0f});
    ExpectRect(screenRect("UI/Panel"), {240, 860, 600, 200});
    ExpectRect(screenRect("UI/Panel/Corner"), {790, 1010, 50, 50});
    ExpectRect(screenRect("UI/Panel/Fill"), {240, 860, 600, 200});
    ExpectRect(screenRect("UI/Panel/Fill/Dot"), {240, 860, 10, 10});

    // The panel keeps its anchored position, so its pivot stays and the rectangle moves around it.
    panel.SetPivot({0.0f, 0.0f});
    // The point (540, 960) is now the panel's low corner, which puts the far one at (1140, 1160)
    // and Corner's start at (1090, 1110).
    ExpectRect(screenRect("UI/Panel"), {540, 960, 600, 200});
    ExpectRect(screenRect("UI/Panel/Corner"), {1090, 1110, 50, 50});
    ExpectRect(screenRect("UI/Panel/Fill/Dot"), {540, 960, 10, 10});

    // SizeDelta keeps its 600 x 200 but now counts on top of the anchor span: 1080 + 600 = 1680
    // wide and 0 + 200 = 200 high. The pivot lands on the canvas origin.
    panel.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    ExpectRect(screenRect("UI/Panel"), {0, 0, 1680, 200});
    ExpectRect(screenRect("UI/Panel/Corner"), {1630, 150, 50, 50});
}

TEST_F(RectTransformTest, CopiesArePlacedByTheirAnchoredPosition) {
    TestWorld tw(Canvas(R"({"name": "List", "components": [{"class": "RectTransform", "AnchorMin": [0, 0],
                                "AnchorMax": [0, 0], "Pivot": [0, 0], "SizeDelta": [300, 600]}]})",
                        {{"templates/Row.json", R"({"root": {"name": "Row", "components": [
                             {"class": "RectTransform", "AnchorMin": [0, 1], "AnchorMax": [1, 1],
                              "Pivot": [0.5, 1], "AnchoredPosition": [0, -10], "SizeDelta": [-20, 80]}]}})"}}));
    tw.Start();
    World& world = tw.GetWorld();
    SceneObject& list = ObjectAt(world, "UI/List");
    // Row stretches along the top edge of the 300 x 600 list: 300 - 20 = 280 wide with 10 left on
    // each side, its top at 600 - 10 = 590 and its bottom at 510. The rectangle is already right
    // when Instantiate returns.
    SceneObject& row = world.Instantiate(tw.GetContent().GetTemplate("Row"), &list);
    const RectTransform& rowRect = *row.GetComponent<RectTransform>();
    ExpectRect(rowRect.ScreenRect(), {10, 510, 280, 80});

    // A copy of a live row takes where the row is now, moved by its Transform.
    row.GetTransform().Translate({0.0f, -100.0f, 0.0f});
    // The move has turned the live row's anchored y from -10 into -110, and the copy takes that
    // value and not the template's: 600 - 110 - 80 = 410.
    SceneObject& second = world.Instantiate(row, &list);
    ExpectRect(second.GetComponent<RectTransform>()->ScreenRect(), {10, 410, 280, 80});
}

TEST_F(RectTransformTest, BadLayoutDataIsALoadError) {
    struct Case {
        const char* component;
        const char* place;
        const char* message;
    };
    // `place` is the path of the offending value inside the file. One side at 0 is enough to
    // refuse ReferenceResolution, and x alone to refuse AnchorMin. The slider with MinValue 2 and
    // MaxValue 1 also has a Value above its maximum, but the range is what gets reported.
    const Case cases[] = {
        {R"({"class": "RectTransform", "AnchorMin": [0.6, 0], "AnchorMax": [0.5, 1]})",
         "/objects/0/components/0/AnchorMin", "AnchorMin may not exceed AnchorMax"},
        {R"({"class": "Canvas", "ReferenceResolution": [1080, 0]})",
         "/objects/0/components/0/ReferenceResolution", "ReferenceResolution must be above 0"},
        {R"({"class": "Image", "FillAmount": 1.5})", "/objects/0/components/0/FillAmount",
         "FillAmount must be from 0 to 1"},
        {R"({"class": "Slider", "MinValue": 2, "MaxValue": 1, "Value": 2})",
         "/objects/0/components/0/MinValue", "MinValue may not exceed MaxValue"},
        {R"({"class": "Slider", "MaxValue": 10, "Value": 11})", "/objects/0/components/0/Value",
         "Value must lie from MinValue to MaxValue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        try {
            TestWorld tw({{"scenes/main.json", std::string(R"({"objects": [{"name": "A", "components": [)") +
                                                   c.component + "]}]}"}});
            // The world is not started: loading alone must find the error. If nothing is thrown,
            // the next line fails the case.
            tw.GetContent().LoadAll();
            ADD_FAILURE() << "loaded";
        } catch (const LoadError& error) {
            EXPECT_THAT(error.File(), testing::HasSubstr("scenes/main.json"));
            EXPECT_EQ(error.Place(), c.place);
            EXPECT_THAT(error.what(), testing::HasSubstr(c.message));
        }
    }
}

}  // namespace
}  // namespace holdout::test
