/*
 * Checks the two kinds of row on the debug panel, a switch and a slider, each bound to a debug
 * value by its name. The fixture runs one frame for the defaults, opens the panel and runs
 * another, so each row test starts from rows that already show the defaults. Input goes in through
 * the real button and slider events, and the results are read back from the shared variables and
 * from the icons or label. A separate test loads single rows without starting a world and compares
 * the exact load errors for bad names.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/debug/DebugManager.h"
#include "game/debug/DebugVariablesSO.h"
#include "platform/scene/LoadError.h"
#include "platform/ui/Button.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Slider.h"
#include "tests/support/DebugFixture.h"
#include "tests/support/TestWorld.h"

namespace holdout {
namespace {

using test::ComponentAt;
using test::ObjectAt;

// A panel with a switch row for C (both icons authored shown) and a slider row for LR from 0 to 2.
constexpr const char* PanelScene = R"({"objects": [
    {"name": "Debug", "components": [{"class": "DebugManager", "SODebugVariables": "DebugVariables", "DebugPanel": "Panel"}]},
    {"name": "Panel", "children": [
        {"name": "SwitchC", "components": [
            {"class": "DebugSwitch", "SODebugVariables": "DebugVariables", "DebugVariableName": "DEBUG_TestFeatureC",
             "OnIcon": "Panel/SwitchC/On", "OffIcon": "Panel/SwitchC/Off"},
            {"class": "RectTransform"}, {"class": "Button", "OnClick": [{"target": "Panel/SwitchC", "class": "DebugSwitch", "method": "SwitchValue"}]}
        ], "children": [{"name": "On"}, {"name": "Off"}]},
        {"name": "SliderLR", "components": [
            {"class": "DebugSlider", "SODebugVariables": "DebugVariables", "Value": "Panel/SliderLR/Value",
             "Slide": "Panel/SliderLR/Slide", "DebugVariableName": "DEBUG_LR"}
        ], "children": [
            {"name": "Value", "components": [{"class": "RichText"}]},
            {"name": "Slide", "components": [{"class": "RectTransform"}, {"class": "Slider", "MaxValue": 2,
                "OnValueChanged": [{"target": "Panel/SliderLR", "class": "DebugSlider", "method": "UpdateValue"}]}]}
        ]}
    ]}
]})";

// Leaves a running world with the panel open. Opening it before the first step would let the rows
// start before the manager had put the defaults in.
class DebugRowsTest : public ::testing::Test {
protected:
    DebugRowsTest()
        : tw({{"scenes/main.json", PanelScene}, {"assets/DebugVariables.json", test::DebugVariablesAsset}}) {
        tw.Start();
        tw.Step();
        // The rows take their values when the panel is first opened, after the defaults are in.
        DebugManager::Instance()->ShowHideDebugPanel();
        tw.Step();
    }

    // Looked up through the manager on each call, so the tests read the asset the manager holds.
    DebugVariablesSO& Variables() { return *DebugManager::Instance()->SODebugVariables.Get(); }
    // Reads the object's own flag, not whether its parents are visible too.
    bool Shown(std::string_view path) { return ObjectAt(tw.GetWorld(), path).IsActiveSelf(); }

    test::TestWorld tw;
};

TEST_F(DebugRowsTest, SwitchRowFlipsItsValueAndItsIconsOnEachTap) {
    // Both icons are authored shown, so a hidden Off icon proves that the row set its icons from
    // the value, which is true by default.
    EXPECT_TRUE(Shown("Panel/SwitchC/On"));
    EXPECT_FALSE(Shown("Panel/SwitchC/Off"));
    Button& row = ComponentAt<Button>(tw.GetWorld(), "Panel/SwitchC");
    // The value starts true, so three taps give false, true, false. This covers both directions
    // and a second switch-off.
    for (const bool on : {false, true, false}) {
        row.Click();
        EXPECT_EQ(Variables().DEBUG_TestFeatureC(), on);
        EXPECT_EQ(Shown("Panel/SwitchC/On"), on);
        EXPECT_EQ(Shown("Panel/SwitchC/Off"), !on);
    }
    EXPECT_TRUE(Variables().DEBUG_TestFeatureA()) << "the other switches stay";
}

TEST_F(DebugRowsTest, SliderRowShowsTwoDecimalsAndStoresTheValue) {
    Slider& slide = ComponentAt<Slider>(tw.GetWorld(), "Panel/SliderLR/Slide");
    const RichText& label = ComponentAt<RichText>(tw.GetWorld(), "Panel/SliderLR/Value");
    // The slider is authored without a value, so 1.5 must have come from the debug variable. It
    // also lies within the range of 0 to 2.
    EXPECT_EQ(slide.GetValue(), 1.5f) << "the slider takes the default";
    EXPECT_EQ(label.GetText(), "1.50");

    slide.SetValue(0.5f);
    EXPECT_EQ(label.GetText(), "0.50");
    EXPECT_EQ(Variables().DEBUG_LR(), 0.5f);
    EXPECT_EQ(Variables().DEBUG_UD(), 0.25f) << "the other float stays";

    // 0.125 is exact in binary and so a true tie between 0.12 and 0.13. Rounding a half to the
    // even digit would print 0.12.
    slide.SetValue(0.125f);
    EXPECT_EQ(label.GetText(), "0.13") << "a half rounds away from zero";
}

// Splices one component into a scene with a single object and loads the content without starting
// the world. When loading throws a LoadError its text is returned, otherwise control falls through
// to the last return. Other exceptions pass through and fail the test.
std::string LoadErrorOf(const std::string& component) {
    test::TestWorld tw(
        {{"scenes/main.json", R"({"objects": [{"name": "Row", "components": [)" + component + "]}]}"}});
    try {
        tw.GetContent().LoadAll();
    } catch (const LoadError& error) {
        return error.what();
    }
    return "";
}

TEST(DebugRowNamesTest, RowNamingNoValueOfItsTypeIsALoadError) {
    // Each error starts with this place. A bad name adds the field to the path, while a row with
    // no name at all is reported at the component itself.
    const std::string at = "scenes/main.json: /objects/0/components/0";
    const std::string floats = R"(expected the name of a float debug value ("DEBUG_LR" or "DEBUG_UD"), got )";
    const std::string bools =
        R"(expected the name of a bool debug value ("DEBUG_TestFeatureA", "DEBUG_TestFeatureB" or )"
        R"("DEBUG_TestFeatureC"), got )";
    struct Case {
        const char* component;
        std::string error;
    };
    // The first two rows are valid and must load without an error. DEBUG_LF is one letter away
    // from DEBUG_LR and gets a suggestion, whereas a real name of the wrong type gets just the
    // list of valid names.
    const Case cases[] = {
        {R"({"class": "DebugSlider", "DebugVariableName": "DEBUG_UD"})", ""},
        {R"({"class": "DebugSwitch", "DebugVariableName": "DEBUG_TestFeatureB"})", ""},
        {R"({"class": "DebugSlider", "DebugVariableName": "DEBUG_TestFeatureA"})",
         at + "/DebugVariableName: DebugSlider: " + floats + R"("DEBUG_TestFeatureA")"},
        {R"({"class": "DebugSlider", "DebugVariableName": "DEBUG_LF"})",
         at + "/DebugVariableName: DebugSlider: " + floats + R"("DEBUG_LF" (did you mean "DEBUG_LR"?))"},
        {R"({"class": "DebugSwitch", "DebugVariableName": "DEBUG_UD"})",
         at + "/DebugVariableName: DebugSwitch: " + bools + R"("DEBUG_UD")"},
        {R"({"class": "DebugSwitch"})", at + ": DebugSwitch: " + bools + R"("")"},
    };
    for (const Case& c : cases) EXPECT_EQ(LoadErrorOf(c.component), c.error) << c.component;
}

}  // namespace
}  // namespace holdout
