/*
 * Drives the debug manager through complete worlds: what it shows at start-up, how it resets and
 * exposes the debug values, how its panel and frame-rate display toggle, and what its load and
 * haptic buttons do. The tests need Start and one Step before they rely on defaults, because the
 * values are reset on the first frame and not on loading. Most checks go through
 * DebugManager::Instance(), which reaches the manager of the world the test has just started. The
 * load tests share a fixture that keeps a memory store installed while their worlds run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/debug/DebugManager.h"
#include "game/debug/DebugVariablesSO.h"
#include "platform/haptics/RecordingHaptics.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PersistentStore.h"
#include "platform/ui/Button.h"
#include "tests/support/DebugFixture.h"
#include "tests/support/TestWorld.h"

namespace holdout {
namespace {

using test::ComponentAt;
using test::ObjectAt;

// Compared with whole log lines, so the level prefix belongs to the string.
constexpr const char* Caution = "[info] CAUTION /!\\ THIS IS A DEVELOPMENT BUILD !";

// The debug manager with its button, its panel and, on the panel, the frame-rate display.
std::string DebugScene(bool buttonActive) {
    // The flag is spliced in as a bare JSON boolean between two raw strings. The frame-rate object
    // is authored inactive and the panel active, so a panel found hidden later was hidden by code.
    return R"({"objects": [
        {"name": "Debug", "components": [{"class": "DebugManager", "SODebugVariables": "DebugVariables",
            "DebugButton": "Canvas/DebugButton", "DebugPanel": "Canvas/Panel", "FPSInfo": "Canvas/Panel/FPS"}]},
        {"name": "Canvas", "children": [
            {"name": "DebugButton", "active": )" +
           std::string(buttonActive ? "true" : "false") + R"(},
            {"name": "Panel", "children": [{"name": "FPS", "active": false}]}
        ]}
    ]})";
}

TEST(DebugManagerTest, DebugButtonIsShownInDevelopmentBuildsOnlyAndThePanelStartsHidden) {
    struct Case {
        const char* what;
        WorldSettings settings;
        bool development;
    };
    // Either setting alone counts as development, and the default settings count as release.
    const Case cases[] = {
        {"release", {}, false},
        {"marked for development", {.developmentBuild = true}, true},
        {"inside the editor", {.editor = true}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::LogRecorder log;
        // Authored the other way round, so the manager has to set it.
        test::TestWorld tw({{"scenes/main.json", DebugScene(!c.development)},
                            {"assets/DebugVariables.json", test::DebugVariablesAsset}},
                           c.settings);
        tw.Start();
        tw.Step();
        EXPECT_EQ(ObjectAt(tw.GetWorld(), "Canvas/DebugButton").IsActiveSelf(), c.development);
        EXPECT_FALSE(ObjectAt(tw.GetWorld(), "Canvas/Panel").IsActiveSelf());
        // Counting instead of searching also catches a warning logged twice, and a release run
        // must log none.
        EXPECT_EQ(std::count(log.Lines().begin(), log.Lines().end(), Caution), c.development ? 1 : 0);
    }
}

TEST(DebugManagerTest, FirstFrameResetsEveryValueToItsDefaultAndNamesReachTheCurrentValues) {
    test::TestWorld tw(
        {{"scenes/main.json", DebugScene(false)}, {"assets/DebugVariables.json", test::DebugVariablesAsset}});
    tw.Start();
    // This reference goes to the same asset object that the manager uses, so the values read after
    // the step below are the ones the manager has reset.
    DebugVariablesSO& variables = *DebugManager::Instance()->SODebugVariables.Get();
    EXPECT_FALSE(variables.DEBUG_TestFeatureA()) << "current values are not authored";
    EXPECT_EQ(variables.DEBUG_LR(), 0.0f);
    tw.Step();

    struct Case {
        const char* name;
        bool flag;
        float number;
        // Exactly one of the two getters is set in each row, and the loop takes the value type
        // from whichever it is.
        bool (DebugVariablesSO::*readFlag)() const;
        float (DebugVariablesSO::*readNumber)() const;
    };
    using SO = DebugVariablesSO;
    const Case cases[] = {
        {"DEBUG_TestFeatureA", true, 0.0f, &SO::DEBUG_TestFeatureA, nullptr},
        {"DEBUG_TestFeatureB", false, 0.0f, &SO::DEBUG_TestFeatureB, nullptr},
        {"DEBUG_TestFeatureC", true, 0.0f, &SO::DEBUG_TestFeatureC, nullptr},
        {"DEBUG_LR", false, 1.5f, nullptr, &SO::DEBUG_LR},
        {"DEBUG_UD", false, 0.25f, nullptr, &SO::DEBUG_UD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ValueType type = c.readFlag ? ValueType::Bool : ValueType::Float;
        const ValueType other = c.readFlag ? ValueType::Float : ValueType::Bool;
        // A lookup matches name and type together: DEBUG_LR asked for as a Bool finds nothing,
        // although the name exists as a Float.
        EXPECT_EQ(DebugVariablesSO::Find(c.name, other), nullptr);
        const DebugVariablesSO::Variable* variable = DebugVariablesSO::Find(c.name, type);
        ASSERT_NE(variable, nullptr);
        if (c.readFlag) {
            // The value is read and written through the entry found by name, then read back
            // through the getter named in the row. An entry wired to a different variable would
            // therefore fail one of the two checks.
            EXPECT_EQ((variables.*variable->readBool)(), c.flag) << "the default";
            (variables.*variable->writeBool)(!c.flag);
            EXPECT_EQ((variables.*c.readFlag)(), !c.flag) << "written through the name";
        } else {
            // For DEBUG_LR this reads 1.5, writes 2.5 and expects 2.5 from the getter. These
            // numbers are exact in binary, so plain equality is enough.
            EXPECT_EQ((variables.*variable->readFloat)(), c.number) << "the default";
            (variables.*variable->writeFloat)(c.number + 1.0f);
            EXPECT_EQ((variables.*c.readNumber)(), c.number + 1.0f) << "written through the name";
        }
    }
    EXPECT_EQ(DebugVariablesSO::Find("DEBUG_Nothing", ValueType::Bool), nullptr);

    // The loop has left each value off its default (A false, B true, C false, LR 2.5, UD 1.25), so
    // a variable that Init skipped would fail below.
    variables.Init();
    EXPECT_TRUE(variables.DEBUG_TestFeatureA() && !variables.DEBUG_TestFeatureB() &&
                variables.DEBUG_TestFeatureC());
    EXPECT_EQ(variables.DEBUG_LR(), 1.5f);
    EXPECT_EQ(variables.DEBUG_UD(), 0.25f);
}

TEST(DebugManagerTest, PanelAndFrameRateDisplayToggleByTheirOwnFlags) {
    test::TestWorld tw(
        {{"scenes/main.json", DebugScene(false)}, {"assets/DebugVariables.json", test::DebugVariablesAsset}});
    tw.Start();
    tw.Step();
    DebugManager& debug = *DebugManager::Instance();
    SceneObject& panel = ObjectAt(tw.GetWorld(), "Canvas/Panel");
    SceneObject& fps = ObjectAt(tw.GetWorld(), "Canvas/Panel/FPS");

    // The display is a child of the panel, so its own flag can be on while it stays invisible. The
    // two toggles are checked in this order to show that neither one changes the other's flag.
    debug.ShowHideFPS();
    EXPECT_TRUE(fps.IsActiveSelf()) << "switched on although its panel is hidden";
    EXPECT_FALSE(fps.IsActiveInHierarchy());
    debug.ShowHideDebugPanel();
    EXPECT_TRUE(panel.IsActiveSelf());
    EXPECT_TRUE(fps.IsActiveInHierarchy());
    // The display is switched off while the panel is still open, so its own flag has to go off
    // without help from its parent.
    debug.ShowHideFPS();
    debug.ShowHideDebugPanel();
    EXPECT_FALSE(fps.IsActiveSelf());
    EXPECT_FALSE(panel.IsActiveSelf());
}

// The managers with the level loader and the panel, kept across loads; the panel's buttons load
// scene 2 through the manager and scene 3 through a level button.
constexpr const char* Start = R"({"objects": [
    {"name": "Managers", "components": [
        {"class": "DontDestroyOnLoad"},
        {"class": "GameManager", "LevelManager": "Managers"},
        {"class": "LevelsManager", "LoopScenesOffset": 1},
        {"class": "DebugManager", "SODebugVariables": "DebugVariables", "DebugPanel": "Managers/Panel"}
    ], "children": [
        {"name": "Panel", "children": [
            {"name": "Load2", "components": [{"class": "RectTransform"}, {"class": "Button",
                "OnClick": [{"target": "Managers", "class": "DebugManager", "method": "LoadLevel", "argument": 2}]}]},
            {"name": "Load3", "components": [{"class": "DebugButtonLayout", "LevelIndex": 3}, {"class": "RectTransform"}, {"class": "Button",
                "OnClick": [{"target": "Managers/Panel/Load3", "class": "DebugButtonLayout", "method": "LoadLevel"}]}]}
        ]}
    ]}
]})";

// Installs an in-memory store for the length of one test. The worlds are local to the test bodies,
// so they are destroyed before the destructor uninstalls the store.
class DebugLoadTest : public ::testing::Test {
protected:
    DebugLoadTest() { PersistentStore::Install(&store); }
    ~DebugLoadTest() override { PersistentStore::Install(nullptr); }

    MemoryStore store;
};

TEST_F(DebugLoadTest, ManagerLoadClosesThePanelAndALevelButtonLeavesItOpen) {
    const char* empty = R"({"objects": []})";
    test::TestWorld tw({{"build.json", R"({"scenes": ["scenes/start.json", "scenes/1.json", "scenes/2.json",
                                                       "scenes/3.json"]})"},
                        {"scenes/start.json", Start},
                        {"scenes/1.json", empty},
                        {"scenes/2.json", empty},
                        {"scenes/3.json", empty},
                        {"assets/DebugVariables.json", test::DebugVariablesAsset}});
    tw.Start();
    tw.Step();
    // Stops the test here if the loader did not reach scene 1, since the later index checks mean
    // something only when each load changes the scene.
    ASSERT_EQ(tw->ActiveSceneIndex(), 1) << "the saved level opened";
    // Both references are kept across the loads below. That works because DontDestroyOnLoad sits
    // on Managers, which holds the manager and is the parent of the panel.
    DebugManager& debug = *DebugManager::Instance();
    SceneObject& panel = ObjectAt(tw.GetWorld(), "Managers/Panel");
    // The default of this flag is false, so finding it true at the end shows that neither load ran
    // the reset again.
    debug.SODebugVariables->SetDEBUG_TestFeatureB(true);

    debug.ShowHideDebugPanel();
    // The panel closes within the click itself, before any frame runs, whereas the new scene index
    // is checked after a step.
    ComponentAt<Button>(tw.GetWorld(), "Managers/Panel/Load2").Click();
    EXPECT_FALSE(panel.IsActiveSelf());
    tw.Step();
    EXPECT_EQ(tw->ActiveSceneIndex(), 2);

    // The first load closed the panel, so this toggle opens it again. The second button calls its
    // own layout component instead of the manager, and the panel is expected to stay open.
    debug.ShowHideDebugPanel();
    ComponentAt<Button>(tw.GetWorld(), "Managers/Panel/Load3").Click();
    tw.Step();
    EXPECT_EQ(tw->ActiveSceneIndex(), 3);
    EXPECT_TRUE(panel.IsActiveSelf());
    EXPECT_TRUE(debug.SODebugVariables->DEBUG_TestFeatureB()) << "level loads keep panel changes";
}

TEST_F(DebugLoadTest, HapticButtonsPlayTheThreeImpacts) {
    // Declared before the world so that it is destroyed after it, and uninstalled at the end of
    // the body while both still exist.
    RecordingHaptics haptics;
    HapticsPackage::Install(&haptics);
    test::TestWorld tw({{"scenes/main.json", R"({"objects": [
        {"name": "Managers", "components": [{"class": "DebugManager"}, {"class": "HapticPresets"}]}
    ]})"}});
    tw.Start();
    tw.Step();
    struct Case {
        void (DebugManager::*button)();
        int preset;
    };
    const Case cases[] = {
        {&DebugManager::HapticLight, 4}, {&DebugManager::HapticMedium, 5}, {&DebugManager::HapticStrong, 6}};
    for (const Case& c : cases) {
        // Cleared for each button, so the comparison sees the calls of that button alone and a
        // second or leftover call fails it.
        haptics.Clear();
        (DebugManager::Instance()->*c.button)();
        EXPECT_EQ(
            haptics.Calls(),
            (std::vector<RecordingHaptics::Call>{{RecordingHaptics::CallKind::PlayPreset, c.preset, false}}));
    }
    HapticsPackage::Install(nullptr);
}

}  // namespace
}  // namespace holdout
