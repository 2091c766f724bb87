// The canvas scales its reference layout to the screen by the smaller of the two side ratios, and lays
// itself out again when the screen size changes.

#include <gtest/gtest.h>

#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace holdout::test {
namespace {

class CanvasTest : public UiTest {};

TEST_F(CanvasTest, ScalesBySmallerSideRatioAndCoversTheScreen) {
    struct Case {
        int width;
        int height;
        float scale;
        glm::vec2 canvasSize;  // canvas units
    };
    const Case cases[] = {
        {1080, 1920, 1.0f, {1080.0f, 1920.0f}},         // the reference itself
        {540, 960, 0.5f, {1080.0f, 1920.0f}},           // same shape, smaller
        {1440, 3200, 4.0f / 3.0f, {1080.0f, 2400.0f}},  // a taller phone: a taller canvas
        {1920, 1080, 0.5625f, {3413.33f, 1920.0f}},     // landscape: a wider canvas
    };
    // One canvas gets its RectTransform added; the other has its own, authored after it, under a
    // moved and scaled parent.
    TestWorld tw({{"scenes/main.json", R"({"objects": [
        {"name": "UI", "position": [30, 40, 5], "components": [{"class": "Canvas"}]},
        {"name": "Holder", "position": [30, 40, 0], "scale": [2, 2, 2], "children": [
            {"name": "Late", "components": [{"class": "Canvas"},
                {"class": "RectTransform", "AnchoredPosition": [7, 7], "SizeDelta": [5, 5]}]}]}]})"}});
    tw.Start();
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        tw.Step();
        for (const char* path : {"UI", "Holder/Late"}) {
            SCOPED_TRACE(testing::Message() << path << " on " << c.width << "x" << c.height);
            const Canvas& canvas = ComponentAt<Canvas>(tw.GetWorld(), path);
            EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4f);
            const RectTransform& rect = canvas.GetRectTransform();
            EXPECT_NEAR(rect.Size().x, c.canvasSize.x, 0.01f);
            EXPECT_NEAR(rect.Size().y, c.canvasSize.y, 0.01f);
            ExpectRect(rect.ScreenRect(), Rect{0.0f, 0.0f, float(c.width), float(c.height)});
            EXPECT_NEAR(canvas.GetTransform().GetPosition().x, 0.0f, 1e-4f);
            EXPECT_NEAR(canvas.GetTransform().GetPosition().y, 0.0f, 1e-4f);
        }
    }
    EXPECT_EQ(ComponentAt<Canvas>(tw.GetWorld(), "UI").GetTransform().GetPosition().z, 5.0f);
}

TEST_F(CanvasTest, UsesItsOwnReferenceResolution) {
    Screen::SetSize(1080, 1920);
    TestWorld tw({{"scenes/main.json", R"({"objects": [
        {"name": "UI", "components": [{"class": "Canvas", "ReferenceResolution": [540, 1200]}]}]})"}});
    tw.Start();
    const Canvas& canvas = ComponentAt<Canvas>(tw.GetWorld(), "UI");
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.6f);
    EXPECT_NEAR(canvas.GetRectTransform().Size().x, 675.0f, 0.01f);
}

}  // namespace
}  // namespace holdout::test
