// The shipped level data as the game relies on it: every file loads, and the managers template's
// buttons, events and references reach the classes they are meant for. Buttons are tapped through the
// event system at their own place on the screen, as a player's finger would, so a button hidden under
// another one or wired to the wrong object shows up here.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/debug/DebugButtonLayout.h"
#include "game/debug/DebugManager.h"
#include "game/economy/CollectibleFXManager.h"
#include "game/economy/GreetingsManager.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerInput.h"
#include "platform/analytics/RecordingAnalytics.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/haptics/RecordingHaptics.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/Content.h"
#include "platform/scene/FileSource.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace holdout {
namespace {

using Call = RecordingAnalytics::Call;

class ShippedManagersTest : public ::testing::Test {
protected:
    ShippedManagersTest() : content(std::make_unique<DirectorySource>(HOLDOUT_SOURCE_DATA_DIR)) {
        test::RegisterAllClasses();
        PersistentStore::Install(&store);
        AnalyticsSdk::Install(&analytics);
        HapticsPackage::Install(&haptics);
    }
    ~ShippedManagersTest() override {
        world.reset();
        HapticsPackage::Install(nullptr);
        AnalyticsSdk::Install(nullptr);
        PersistentStore::Install(nullptr);
    }

    // Opens the start scene and runs the frames in which the managers open the saved level.
    void Start(bool developmentBuild = false) {
        content.LoadAll();
        WorldSettings settings;
        settings.seed = 1;
        settings.developmentBuild = developmentBuild;
        world = std::make_unique<World>(content, settings);
        auto input = std::make_unique<ScriptedInput>("taps");
        taps = input.get();
        world->GetSystem<Input>()->SetSource(std::move(input));
        world->LoadSceneNow(0);
        Step(2);
    }

    // A tap on the object at `path`: the pointer goes down on its centre in the next frame and comes
    // up there (the click) in the frame after.
    void Tap(const std::string& path) {
        taps->PressButton(InputMoment::Frame(world->GetTime().frameCount + 1), path);
        Step(2);
    }

    SceneObject& At(std::string_view path) const {
        SceneObject* object = world->FindObject(path);
        if (!object) throw std::runtime_error("no object at " + std::string(path));
        return *object;
    }
    void Step(int frames = 1) {
        for (int frame = 0; frame < frames; ++frame) world->Step();
    }
    // Steps until `done` holds, at most `frames` frames.
    template <typename Done>
    void StepUntil(Done done, int frames = 120) {
        for (int frame = 0; frame < frames && !done(); ++frame) world->Step();
    }
    bool Shown(std::string_view path) const { return At(path).IsActiveInHierarchy(); }
    std::string Label(std::string_view path) const { return At(path).GetComponent<RichText>()->GetText(); }
    GameState State() const { return GameManager::Instance()->GetCurrentGameState(); }
    int Stored(std::string_view key) { return store.Get(key).value_or(-1); }

    Content content;
    MemoryStore store;
    RecordingAnalytics analytics;
    RecordingHaptics haptics;
    std::unique_ptr<World> world;
    ScriptedInput* taps = nullptr;
};

TEST_F(ShippedManagersTest, ScreensButtonsDriveAttemptsThroughTheLevels) {
    Start();
    EXPECT_EQ(world->ActiveSceneIndex(), 1);
    EXPECT_EQ(State(), GameState::Idle);
    EXPECT_TRUE(Shown("Managers/UI/CallToAction"));
    EXPECT_TRUE(Shown("Managers/UI/Game"));
    EXPECT_EQ(Label("Managers/UI/Game/LevelText"), "Level 01");
    EXPECT_EQ(Label("Managers/UI/Game/Collectibles/Count"), "000000");
    EXPECT_FALSE(Shown("Managers/UI/DebugButton")) << "only development builds show it";

    // The battle is not what this test is about: once the level is started it is won by hand, as the
    // count of its zombies reaching 0 would win it.
    Tap("Managers/UI/CallToAction/StartButton");
    EXPECT_EQ(State(), GameState::Play);
    GameManager::Instance()->Win();
    world->Step();
    EXPECT_EQ(State(), GameState::Win);
    EXPECT_TRUE(Shown("Managers/UI/Win"));
    EXPECT_FALSE(Shown("Managers/UI/CallToAction"));
    EXPECT_FALSE(Shown("Managers/UI/Win/TryAgainButton"));
    EXPECT_EQ(Stored("Level"), 2);

    Tap("Managers/UI/Win/NextButton");
    EXPECT_TRUE(At("Managers/Sound/Success").GetComponent<AudioSource>()->IsPlaying());
    EXPECT_EQ(world->ActiveSceneIndex(), 2);
    EXPECT_EQ(Label("Managers/UI/Game/LevelText"), "Level 02");
    EXPECT_FALSE(Shown("Managers/UI/Win"));
    EXPECT_TRUE(Shown("Managers/UI/CallToAction"));

    // The try-again button is hidden after a win; shown by hand, it takes the win back.
    Tap("Managers/UI/CallToAction/StartButton");
    GameManager::Instance()->Win();
    At("Managers/UI/Win/TryAgainButton").SetActive(true);
    Tap("Managers/UI/Win/TryAgainButton");
    EXPECT_EQ(Stored("Level"), 2);
    EXPECT_EQ(State(), GameState::Idle);

    // Three fails offer the skip button; retry replays the level, skip moves on. Each attempt fails
    // by hand before a frame runs.
    for (int fail = 1; fail <= 3; ++fail) {
        SCOPED_TRACE(fail);
        At("Managers/UI/CallToAction/StartButton").GetComponent<Button>()->Click();
        GameManager::Instance()->Fail();
        world->Step();
        EXPECT_TRUE(Shown("Managers/UI/Fail"));
        EXPECT_EQ(Shown("Managers/UI/Fail/SkipButton"), fail == 3);
        if (fail < 3) Tap("Managers/UI/Fail/RetryButton");
    }
    Tap("Managers/UI/Fail/SkipButton");
    EXPECT_EQ(Stored("Level"), 3);
    EXPECT_EQ(world->ActiveSceneIndex(), 3);
    EXPECT_FALSE(Shown("Managers/UI/Fail"));

    std::vector<std::string> reported;
    for (const Call& call : analytics.Calls()) {
        reported.push_back(call.kind == Call::Kind::LevelStarted ? "start " + call.level
                           : call.completed                      ? "win " + call.level
                                                                 : "loss " + call.level);
    }
    EXPECT_EQ(reported,
              (std::vector<std::string>{"start 001", "win 001", "start 002", "win 002", "start 002",
                                        "loss 002", "start 002", "loss 002", "start 002", "loss 002"}));
}

TEST_F(ShippedManagersTest, IconsCreditTheCounterWithItsAnimationAndSounds) {
    Start();
    Animator& counter = *At("Managers/UI/Game/Collectibles").GetComponent<Animator>();
    CollectibleFXManager::Instance()->TriggerBonus({1.0f, 0.0f, 8.0f}, 25);
    EXPECT_EQ(Label("Managers/UI/Effects/Bonus/Bonus4"), "+25");
    StepUntil([&] { return Label("Managers/UI/Game/Collectibles/Count") != "000000"; });
    EXPECT_EQ(Label("Managers/UI/Game/Collectibles/Count"), "000025");
    EXPECT_EQ(counter.GetCurrentStateName(0), "Bounce");
    EXPECT_TRUE(At("Managers/Sound/Collect").GetComponent<AudioSource>()->IsPlaying());

    CollectibleFXManager::Instance()->AddDiamond({-1.0f, 0.0f, 8.0f});
    StepUntil([&] { return Label("Managers/UI/Game/Collectibles/Count") != "000025"; });
    EXPECT_EQ(Label("Managers/UI/Game/Collectibles/Count"), "000026");
    EXPECT_TRUE(At("Managers/Sound/Repeat").GetComponent<AudioSource>()->IsPlaying());

    // A greeting waves one of the characters.
    GreetingsManager::Instance()->Greet();
    world->Step();
    int waving = 0;
    for (const char* greeter : {"Managers/Greetings/GreeterLeft", "Managers/Greetings/GreeterRight"})
        waving += At(greeter).GetComponent<Animator>()->GetCurrentStateName(0) == "Wave";
    EXPECT_EQ(waving, 1);
}

TEST_F(ShippedManagersTest, SettingsAndShopOpenAndTheirButtonsWork) {
    store.Set("Collectibles", 180);
    Start();
    Tap("Managers/UI/SettingsButton");
    Step(30);  // the panel slides in
    Tap("Managers/UI/Settings/Box/SoundButton");
    EXPECT_EQ(Stored("Sound"), 0);
    EXPECT_TRUE(Shown("Managers/UI/Settings/Box/SoundButton/Off"));
    EXPECT_FALSE(Shown("Managers/UI/Settings/Box/SoundButton/On"));
    Tap("Managers/UI/Settings/Box/VibeButton");
    EXPECT_EQ(Stored("Vibe"), 0);
    EXPECT_TRUE(Shown("Managers/UI/Settings/Box/VibeButton/Off"));
    Tap("Managers/UI/Settings/Box/CloseButton");
    EXPECT_FALSE(At("Managers/UI/Settings").GetComponent<Animator>()->GetBool("Open"));
    Step(30);  // and slides out

    // The shop refreshes its items as it opens; a buy pays from the stored balance.
    Tap("Managers/UI/CallToAction/ShopButton");
    Step(30);
    const struct {
        const char* item;
        const char* price;
        bool affordable;
    } items[] = {{"Damage", "100", true}, {"FireRate", "150", true}, {"Health", "200", false}};
    for (const auto& item : items) {
        SCOPED_TRACE(item.item);
        const std::string path = std::string("Managers/UI/Shop/Box/Items/") + item.item;
        EXPECT_EQ(Label(path + "/Level"), "Level: 1");
        EXPECT_EQ(Label(path + "/BuyButton/Price"), item.price);
        EXPECT_EQ(At(path + "/BuyButton").GetComponent<Button>()->IsInteractable(), item.affordable);
    }
    Tap("Managers/UI/Shop/Box/Items/Damage/BuyButton");
    EXPECT_EQ(Stored("Collectibles"), 80);
    EXPECT_EQ(Stored("UpgradeDamage"), 2);
    EXPECT_EQ(Label("Managers/UI/Shop/Box/Items/Damage/Level"), "Level: 2");
    EXPECT_EQ(State(), GameState::Idle) << "taps on the shop start nothing underneath";
    Tap("Managers/UI/Shop/Box/CloseButton");
    EXPECT_FALSE(At("Managers/UI/Shop").GetComponent<Animator>()->GetBool("Open"));
}

TEST_F(ShippedManagersTest, AnOpenPanelTakesEveryTapOutsideItsControls) {
    // Below and above each panel's box, and at its side: all on the call-to-action underneath.
    const glm::vec2 beside[] = {{540, 40}, {540, 1880}, {20, 960}};
    for (const char* panel : {"Settings", "Shop"}) {
        SCOPED_TRACE(panel);
        Start();
        Tap(std::string(panel) == "Shop" ? "Managers/UI/CallToAction/ShopButton"
                                         : "Managers/UI/SettingsButton");
        Step(30);  // the panel slides in
        for (const glm::vec2 point : beside) {
            const std::uint64_t frame = world->GetTime().frameCount;
            taps->Press(InputMoment::Frame(frame + 1), point).Release(InputMoment::Frame(frame + 2), point);
            Step(3);
            EXPECT_EQ(State(), GameState::Idle) << "a tap at " << point.x << ", " << point.y;
        }
        Animator& slide = *At(std::string("Managers/UI/") + panel).GetComponent<Animator>();
        EXPECT_TRUE(slide.GetBool("Open"));
        Tap(std::string("Managers/UI/") + panel + "/Box/CloseButton");
        Step(30);
        Tap("Managers/UI/CallToAction/StartButton");
        EXPECT_NE(State(), GameState::Idle) << "once the panel is away the screen underneath takes taps";
    }
}

TEST_F(ShippedManagersTest, APressOnTheHudIsNoFingerOnTheGame) {
    store.Set("Level", 4);  // the range: its targets keep the level in play
    Start();
    Tap("Managers/UI/CallToAction/StartButton");
    ASSERT_EQ(State(), GameState::Play);
    auto* input = At("PlayerRig").GetComponent<PlayerInput>();
    int touches = 0;
    input->OnTouchDown.AddListener([&] { ++touches; });
    input->OnTouchUp.AddListener([&] { ++touches; });
    input->OnTouchMove.AddListener([&](glm::vec2) { ++touches; });
    Tap("PlayerRig/HUD/ReloadButton");
    Step(30);
    EXPECT_EQ(touches, 0);

    // A press beside the button is the player's finger.
    const std::uint64_t frame = world->GetTime().frameCount;
    taps->Press(InputMoment::Frame(frame + 1), {540, 900}).Release(InputMoment::Frame(frame + 3), {540, 900});
    Step(4);
    EXPECT_GE(touches, 3);
}

TEST_F(ShippedManagersTest, DebugPanelOfADevelopmentBuild) {
    Start(true);
    ASSERT_TRUE(Shown("Managers/UI/DebugButton"));
    EXPECT_FALSE(Shown("Managers/UI/DebugPanel"));
    EXPECT_FALSE(Shown("Managers/UI/FPSInfo"));
    Tap("Managers/UI/DebugButton");
    ASSERT_TRUE(Shown("Managers/UI/DebugPanel"));
    world->Step();

    // The rows show the authored defaults: A, B and C off, LR 90, UD 0.5.
    EXPECT_TRUE(Shown("Managers/UI/DebugPanel/FeatureA/Off"));
    EXPECT_TRUE(Shown("Managers/UI/DebugPanel/FeatureB/Off"));
    EXPECT_TRUE(Shown("Managers/UI/DebugPanel/FeatureC/Off"));
    EXPECT_EQ(Label("Managers/UI/DebugPanel/LR/Value"), "90.00");
    EXPECT_EQ(Label("Managers/UI/DebugPanel/UD/Value"), "0.50");
    EXPECT_EQ(Label("Managers/UI/DebugPanel/PlatformInfo"), "Platform : API version 0 False");
    const DebugVariablesSO& variables = *DebugManager::Instance()->SODebugVariables.Get();
    Tap("Managers/UI/DebugPanel/FeatureC");
    EXPECT_TRUE(variables.DEBUG_TestFeatureC());
    EXPECT_TRUE(Shown("Managers/UI/DebugPanel/FeatureC/On"));

    haptics.Clear();
    for (const char* button : {"HapticLight", "HapticMedium", "HapticStrong"})
        Tap(std::string("Managers/UI/DebugPanel/") + button);
    EXPECT_EQ(haptics.Calls(),
              (std::vector<RecordingHaptics::Call>{{RecordingHaptics::CallKind::PlayPreset, 4, false},
                                                   {RecordingHaptics::CallKind::PlayPreset, 5, false},
                                                   {RecordingHaptics::CallKind::PlayPreset, 6, false}}));
    Tap("Managers/UI/DebugPanel/FPSButton");
    EXPECT_TRUE(Shown("Managers/UI/FPSInfo"));
    Step(30);
    EXPECT_EQ(At("Managers/UI/FPSInfo").GetComponent<Text>()->GetText().rfind("FPS: ", 0), 0u);

    // One level button per level scene, after the generator, each loading its own scene.
    const SceneObject& buttons = At("Managers/UI/DebugPanel/LevelButtons");
    ASSERT_EQ(static_cast<int>(buttons.ChildCount()), world->SceneCount());
    for (int index = 1; index < world->SceneCount(); ++index) {
        const SceneObject& button = buttons.GetChild(static_cast<std::size_t>(index)).GetChild(0);
        EXPECT_EQ(button.GetComponent<DebugButtonLayout>()->LevelIndex, index);
        EXPECT_EQ(button.GetChild(0).GetComponent<RichText>()->GetText(),
                  "LOAD LEVEL " + std::to_string(index));
    }
    buttons.GetChild(2).GetChild(0).GetComponent<Button>()->Click();
    world->Step();
    EXPECT_EQ(world->ActiveSceneIndex(), 2);
    EXPECT_EQ(Stored("Level"), 2);
    EXPECT_TRUE(Shown("Managers/UI/DebugPanel")) << "a level button leaves the panel open";
    Tap("Managers/UI/DebugButton");
    EXPECT_FALSE(Shown("Managers/UI/DebugPanel"));
}

}  // namespace
}  // namespace holdout
