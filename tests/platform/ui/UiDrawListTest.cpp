// The UI draw list after a frame: canvases in paint order, elements parents first and siblings in
// order, in screen pixels, with canvas-group opacity in their colours and label sizes in pixels;
// what is inactive, disabled or fully transparent is left out.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/scene/LoadError.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiDrawList.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace holdout::test {
namespace {

// Runs one frame before each test body, because the draw list is checked as a frame leaves it. The
// base class puts the screen size back afterwards.
class UiDrawListTest : public UiTest {
protected:
    UiDrawListTest() {
        // Set before the start, and half of 1080 x 1920 on each side, so every expected pixel
        // value below is half its canvas value.
        Screen::SetSize(540, 960);
        tw.Start();
        tw.Step();
    }

    // Kind and, for labels, text of every element in paint order.
    std::vector<std::string> Painted() {
        std::vector<std::string> out;
        for (const UiElement& e : tw->GetUiDrawList().elements) {
            // Indexed by the numeric value of the element's kind, so the names must stand in the
            // same order as the UiElementKind enumerators.
            static const char* kinds[] = {"Image", "Text", "RichText", "Button", "Slider"};
            out.push_back(std::string(kinds[static_cast<int>(e.kind)]) +
                          (e.text.empty() ? "" : " " + std::string(e.text)));
        }
        return out;
    }
    const UiElement& At(std::size_t i) { return tw->GetUiDrawList().elements.at(i); }

    // Top is written first but has the higher SortOrder, so its label must be painted last. Off is
    // inactive and Faded has a group alpha of 0, so neither may yield an element.
    TestWorld tw{{"scenes/main.json", R"({"objects": [
        {"name": "Top", "components": [{"class": "Canvas", "SortOrder": 1}], "children": [
            {"name": "Label", "components": [
                {"class": "RectTransform", "AnchoredPosition": [0, 100], "SizeDelta": [400, 80]},
                {"class": "Text", "Text": "Level 01", "FontSize": 40, "Alignment": "UpperLeft"}]}
        ]},
        {"name": "Bottom", "components": [{"class": "Canvas"}], "children": [
            {"name": "Panel", "components": [
                {"class": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0]},
                {"class": "CanvasGroup", "Alpha": 0.5},
                {"class": "Image", "Color": [1, 0, 0, 0.8], "FillAmount": 0.25}], "children": [
                {"name": "Play", "components": [
                    {"class": "RectTransform", "SizeDelta": [200, 90]},
                    {"class": "Image"}, {"class": "Button"}], "children": [
                    {"name": "Caption", "components": [{"class": "RectTransform"},
                        {"class": "RichText", "Text": "<b>Play</b>"}]}
                ]},
                {"name": "Volume", "components": [{"class": "RectTransform"},
                    {"class": "Slider", "Interactable": false, "MinValue": 0, "MaxValue": 10, "Value": 4}]},
                {"name": "Off", "active": false, "components": [{"class": "RectTransform"}, {"class": "Image"}]},
                {"name": "Faded", "components": [{"class": "RectTransform"}, {"class": "CanvasGroup", "Alpha": 0},
                    {"class": "Image"}]}
            ]}
        ]}
    ]})"}};
};

TEST_F(UiDrawListTest, ElementsComeInPaintOrderInScreenPixels) {
    // Panel's image, then Play's image and button, its Caption, Volume's slider, and Label from
    // the upper canvas. One object with two drawable components gives two elements.
    EXPECT_EQ(Painted(), (std::vector<std::string>{"Image", "Image", "Button", "RichText <b>Play</b>",
                                                   "Slider", "Text Level 01"}));
    EXPECT_EQ(tw->GetUiDrawList().screenWidth, 540);
    EXPECT_EQ(tw->GetUiDrawList().screenHeight, 960);

    // The reference 1080 x 1920 is laid out at half scale.
    const UiElement& panel = At(0);
    ExpectRect(panel.rect, Rect{0, 0, 540, 960});
    EXPECT_FLOAT_EQ(panel.groupAlpha, 0.5f);
    // The image's own alpha times its group's: 0.8 x 0.5 = 0.4.
    EXPECT_FLOAT_EQ(panel.color.a, 0.4f);
    EXPECT_FLOAT_EQ(panel.fillAmount, 0.25f);
    EXPECT_EQ(panel.sprite, nullptr);
    // Play is 200 x 90 units, so 100 x 45 pixels, centred on the screen: (540 - 100) / 2 = 220 and
    // (960 - 45) / 2 = 457.5.
    ExpectRect(At(1).rect, Rect{220, 457.5f, 100, 45});

    const UiElement& label = At(5);
    EXPECT_EQ(label.kind, UiElementKind::Text);
    // 400 x 80 units become 200 x 40 pixels. The offset of 100 units lifts the centre by 50
    // pixels, from 480 to 530, so the lower edge is at 530 - 20 = 510.
    ExpectRect(label.rect, Rect{170, 510, 200, 40});
    EXPECT_FLOAT_EQ(label.fontSize, 20.0f);
    EXPECT_EQ(label.alignment, TextAlignment::UpperLeft);
    // Label hangs under Top, outside Panel's group, so its colour is not dimmed.
    EXPECT_FLOAT_EQ(label.color.a, 1.0f);
    EXPECT_EQ(At(3).alignment, TextAlignment::MiddleCenter);
    EXPECT_FLOAT_EQ(At(3).fontSize, 24.0f) << "the default size, 48, at half scale";

    const UiElement& slider = At(4);
    EXPECT_FALSE(slider.interactable);
    EXPECT_FLOAT_EQ(slider.value, 4.0f);
    EXPECT_FLOAT_EQ(slider.maxValue, 10.0f);
    EXPECT_TRUE(At(2).interactable);
    EXPECT_FALSE(At(2).pressed);
}

// Switching an object off removes everything under it, while disabling one component removes only
// that component's element: Panel's image goes, but its children stay.
TEST_F(UiDrawListTest, ChangesShowInTheNextFrame) {
    ObjectAt(tw.GetWorld(), "Top").SetActive(false);
    ComponentAt<Image>(tw.GetWorld(), "Bottom/Panel").SetEnabled(false);
    ComponentAt<Image>(tw.GetWorld(), "Bottom/Panel/Play").SetColor(Color{0, 1, 0, 1});
    tw.Step();
    EXPECT_EQ(Painted(), (std::vector<std::string>{"Image", "Button", "RichText <b>Play</b>", "Slider"}));
    // Play's image is now the first element. Panel's group still applies although the image beside
    // it is disabled, so alpha is 1 x 0.5.
    EXPECT_EQ(At(0).color, (Color{0, 1, 0, 0.5f}));
}

// Checks where a group's Interactable reaches: Held is blocked from above its canvas, Locked by a
// group on its own object, Inner by its parent's, and Deep by the group on a nested canvas. Own is
// blocked by its button's own flag, and Dim's group lowers only the opacity.
TEST_F(UiDrawListTest, ASelectableTakesThePointerAsEveryCanvasGroupOverItSays) {
    TestWorld groups{{"scenes/main.json", R"({"objects": [
        {"name": "Holder", "components": [{"class": "CanvasGroup", "Interactable": false}], "children": [
            {"name": "Outer", "components": [{"class": "Canvas"}], "children": [
                {"name": "Held", "components": [{"class": "RectTransform"}, {"class": "Button"}]}]}]},
        {"name": "Main", "components": [{"class": "Canvas", "SortOrder": 1}], "children": [
            {"name": "Locked", "components": [{"class": "RectTransform"},
                {"class": "CanvasGroup", "Interactable": false}, {"class": "Button"}], "children": [
                {"name": "Inner", "components": [{"class": "RectTransform"}, {"class": "Button"}]}]},
            {"name": "Free", "components": [{"class": "RectTransform"}, {"class": "Button"}]},
            {"name": "Dim", "components": [{"class": "RectTransform"},
                {"class": "CanvasGroup", "Alpha": 0.5}, {"class": "Button"}]},
            {"name": "Own", "components": [{"class": "RectTransform"},
                {"class": "Button", "Interactable": false}]},
            {"name": "Nested", "components": [{"class": "Canvas", "SortOrder": 2},
                {"class": "CanvasGroup", "Interactable": false}], "children": [
                {"name": "Deep", "components": [{"class": "RectTransform"}, {"class": "Button"}]}]}]}
    ]})"}};
    groups.Start();
    groups.Step();
    // In paint order, each with what its button says of itself.
    const char* paths[] = {"Holder/Outer/Held", "Main/Locked", "Main/Locked/Inner", "Main/Free",
                           "Main/Dim",          "Main/Own",    "Main/Nested/Deep"};
    const std::vector<UiElement>& elements = groups->GetUiDrawList().elements;
    // The paths are matched to elements by index, so the counts must agree first. Each object
    // listed has only a button to draw, which gives seven elements.
    ASSERT_EQ(elements.size(), std::size(paths));
    for (std::size_t i = 0; i < elements.size(); ++i) {
        // The flag in the draw list must equal the button's own answer, so that what is shown and
        // what takes the pointer do not drift apart.
        EXPECT_EQ(elements[i].interactable, ComponentAt<Button>(groups.GetWorld(), paths[i]).IsInteractable())
            << paths[i];
    }
    // Agreement alone would also pass if both sides were wrong in the same way, so the number of
    // interactable ones is pinned as well.
    EXPECT_EQ(
        std::count_if(elements.begin(), elements.end(), [](const UiElement& e) { return e.interactable; }), 2)
        << "only Free and Dim";
}

// A size of zero, an alignment name that is not accepted and a sprite that cannot be loaded must
// each stop the scene from starting, rather than show up later as a missing element.
TEST_F(UiDrawListTest, BadLabelDataIsReported) {
    for (const char* component :
         {R"({"class": "Text", "FontSize": 0})", R"({"class": "Text", "Alignment": "Middle"})",
          R"({"class": "Image", "Sprite": "textures/none.png"})"}) {
        // Each bad component gets a world of its own, wrapped in a minimal scene, so that one
        // failure cannot hide the next.
        TestWorld bad{{"scenes/main.json",
                       std::string(R"({"objects": [{"name": "A", "components": [)") + component + "]}]}"}};
        // Only Start is inside the check, so building the world from bad text must not throw by
        // itself.
        EXPECT_THROW(bad.Start(), LoadError) << component;
    }
}

}  // namespace
}  // namespace holdout::test
