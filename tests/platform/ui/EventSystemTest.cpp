// Pointer routing: the topmost element under the pointer takes a press, with what is inactive, disabled,
// not interactable or under a group that lets the pointer through passed over; a click needs the press
// and the release on one button; a slider takes the value at the pointer; only the first running event
// system routes; canvases stack by SortOrder; the pointer comes from Input every frame.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace holdout::test {
namespace {

using Strings = std::vector<std::string>;

// On the reference screen (scale 1):
//   Back   (240, 660)-(840, 1260), with its child Badge (490, 910)-(590, 1010)
//   Front  (540, 760)-(940, 1160), a later sibling of Back: over Back and Badge
//   Slider (40, 1535)-(1040, 1585), 0 to 10
// Front's click also sets the slider to 4 through level data.
constexpr const char* Objects = R"(
    {"name": "EventSystem", "components": [{"class": "EventSystem"}]},
    {"name": "UI", "components": [{"class": "Canvas"}], "children": [
        {"name": "Back", "components": [{"class": "RectTransform", "SizeDelta": [600, 600]},
                                        {"class": "Image"}, {"class": "Button"}],
         "children": [{"name": "Badge", "components": [{"class": "RectTransform", "SizeDelta": [100, 100]},
                                                       {"class": "Button"}]}]},
        {"name": "Front", "components": [
            {"class": "RectTransform", "AnchoredPosition": [200, 0], "SizeDelta": [400, 400]},
            {"class": "Button", "OnClick": [
                {"target": "UI/Slider", "class": "Slider", "method": "SetValue", "argument": 4}]}]},
        {"name": "Slider", "components": [
            {"class": "RectTransform", "AnchoredPosition": [0, 600], "SizeDelta": [1000, 50]},
            {"class": "Slider", "MaxValue": 10}]}]})";

// Points chosen against the rectangles above. x = 520 lies in Badge (490 to 590) but left of
// Front, which starts at 540; x = 700 lies in Front and Back but right of Badge; x = 300 lies in
// Back alone. Moving or resizing an element can change what these points hit.
constexpr glm::vec2 OnBackOnly{300, 960};
constexpr glm::vec2 OnFrontOverBack{700, 960};
constexpr glm::vec2 OnBadgeInBack{520, 960};
constexpr glm::vec2 OnNothing{100, 100};

// Tests send the pointer through Tap, direct calls or scripted input and compare the names
// gathered in `clicks`. Load must come first, since the accessors dereference `tw`.
class EventSystemTest : public UiTest {
public:
    // Loads the scene with more objects before and after the standard ones, and notes every click of
    // the buttons named in `buttons` (found under "UI/" and at the top level).
    void Load(const std::string& before = "", const std::string& after = "",
              const Strings& buttons = {"UI/Back", "UI/Back/Badge", "UI/Front"}) {
        // The pieces are JSON objects without the outer brackets, and they keep this order in the
        // scene. The canvas stacking test relies on it to start its overlay before or after UI.
        std::string objects = before.empty() ? Objects : before + "," + Objects;
        if (!after.empty()) objects += "," + after;
        // A second Load in one test replaces the world, so references taken from the earlier one
        // are no longer valid. `clicks` stays as it was; Tap empties it.
        tw = std::make_unique<TestWorld>(
            TestWorld::Files{{"scenes/main.json", "{\"objects\": [" + objects + "]}"}});
        tw->Start();
        for (const std::string& path : buttons) {
            // For a path without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole
            // path is the name. "UI/Back/Badge" gives "Badge".
            const std::string name = path.substr(path.rfind('/') + 1);
            ComponentAt<Button>(world(), path).OnClick.AddListener([this, name] { clicks.push_back(name); });
        }
    }

    World& world() { return tw->GetWorld(); }
    EventSystem& eventSystem(const char* path = "EventSystem") {
        return ComponentAt<EventSystem>(world(), path);
    }
    SceneObject& object(const char* path) { return ObjectAt(world(), path); }

    // Presses and releases the pointer; returns what clicked.
    Strings Tap(glm::vec2 down, glm::vec2 up, EventSystem* through = nullptr) {
        // Clicks of an earlier tap are dropped first, so the result holds this tap alone.
        clicks.clear();
        EventSystem& routing = through ? *through : eventSystem();
        routing.PointerDown(down);
        routing.PointerUp(up);
        return clicks;
    }
    Strings Tap(glm::vec2 point) { return Tap(point, point); }

    std::unique_ptr<TestWorld> tw;
    Strings clicks;
};

TEST_F(EventSystemTest, PressGoesToTheTopmostElementUnderThePointer) {
    Load();
    struct Case {
        const char* name;
        glm::vec2 point;
        Strings clicked;
    };
    // At (560, 960) all three rectangles overlap. Front wins over Badge, though Badge is deeper in
    // the tree, because Front comes after Badge's parent. (240, 660) is the corner of Back with
    // the smallest x and y, so those edges count as inside.
    const Case cases[] = {
        {"only one element there", OnBackOnly, {"Back"}},
        {"a later sibling is over an earlier one", OnFrontOverBack, {"Front"}},
        {"a child is over its parent", OnBadgeInBack, {"Badge"}},
        {"a later sibling is over an earlier one's children", {560, 960}, {"Front"}},
        {"an edge belongs to the element", {240, 660}, {"Back"}},
        {"nothing there", OnNothing, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Tap(c.point), c.clicked);
    }
}

TEST_F(EventSystemTest, WhatCannotTakeThePointerIsPassedOver) {
    struct Case {
        const char* name;
        std::function<void(EventSystemTest&)> arrange;
        glm::vec2 point;
        Strings clicked;
    };
    // Puts the group on Front alone, so that Back underneath can still be reached at the same
    // point.
    auto frontGroup = [](EventSystemTest& t) -> CanvasGroup& {
        return t.object("UI/Front").AddComponent<CanvasGroup>();
    };
    // When Front is passed over at (700, 960), the press falls through to Back. The cases at (520,
    // 960) expect no click, because Badge and its parent Back are both ruled out and Front starts
    // only at x = 540.
    const Case cases[] = {
        {"inactive object",
         [](EventSystemTest& t) { t.object("UI/Front").SetActive(false); },
         OnFrontOverBack,
         {"Back"}},
        {"inactive parent",
         [](EventSystemTest& t) { t.object("UI/Back").SetActive(false); },
         OnBadgeInBack,
         {}},
        {"disabled button",
         [](EventSystemTest& t) { ComponentAt<Button>(t.world(), "UI/Front").SetEnabled(false); },
         OnFrontOverBack,
         {"Back"}},
        {"button not interactable",
         [](EventSystemTest& t) { ComponentAt<Button>(t.world(), "UI/Front").SetInteractable(false); },
         OnFrontOverBack,
         {"Back"}},
        {"group not interactable",
         [&](EventSystemTest& t) { frontGroup(t).Interactable = false; },
         OnFrontOverBack,
         {"Back"}},
        {"group not blocking raycasts",
         [&](EventSystemTest& t) { frontGroup(t).BlocksRaycasts = false; },
         OnFrontOverBack,
         {"Back"}},
        {"disabled group has no effect",
         [&](EventSystemTest& t) {
             // The flag alone would send the press to Back; disabling the group cancels its
             // effect, so Front clicks.
             CanvasGroup& group = frontGroup(t);
             group.Interactable = false;
             group.SetEnabled(false);
         },
         OnFrontOverBack,
         {"Front"}},
        {"a group covers everything under it",
         [](EventSystemTest& t) { t.object("UI/Back").AddComponent<CanvasGroup>().Interactable = false; },
         OnBadgeInBack,
         {}},
        {"a group on the canvas covers the canvas",
         [](EventSystemTest& t) { t.object("UI").AddComponent<CanvasGroup>().BlocksRaycasts = false; },
         OnFrontOverBack,
         {}},
        {"fully transparent group still takes the pointer",
         [&](EventSystemTest& t) { frontGroup(t).Alpha = 0; },
         OnFrontOverBack,
         {"Front"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case changes the scene, so it needs a fresh one. Otherwise Front, made inactive by
        // the first case, would stay so for the rest.
        Load();
        c.arrange(*this);
        EXPECT_EQ(Tap(c.point), c.clicked);
    }
}

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOnTheSameButton) {
    struct Case {
        const char* name;
        glm::vec2 down;
        glm::vec2 up;
        Strings clicked;
    };
    // (930, 1150) is still within Front but outside Back, whose right edge is at 840. In the last
    // case the press belongs to Back and the release lands on Badge, so neither clicks.
    const Case cases[] = {
        {"released where pressed", OnFrontOverBack, OnFrontOverBack, {"Front"}},
        {"released elsewhere on the button", OnFrontOverBack, {930, 1150}, {"Front"}},
        {"released on another button", OnFrontOverBack, OnBackOnly, {}},
        {"pressed elsewhere, released on a button", OnNothing, OnFrontOverBack, {}},
        {"pressed on a parent, released on its child", OnBackOnly, OnBadgeInBack, {}},
    };
    Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Tap(c.down, c.up), c.clicked);
    }

    // A button that stops being interactable while held does not click.
    clicks.clear();
    // The press lands while Front is still interactable, so the empty result comes from its state
    // at the release. Back, which is also under the pointer, must not click in its place.
    eventSystem().PointerDown(OnFrontOverBack);
    ComponentAt<Button>(world(), "UI/Front").SetInteractable(false);
    eventSystem().PointerUp(OnFrontOverBack);
    EXPECT_EQ(clicks, Strings{});
}

TEST_F(EventSystemTest, SliderTakesTheValueAtThePointerAndFollowsItWhileHeld) {
    Load();
    Slider& slider = ComponentAt<Slider>(world(), "UI/Slider");
    std::vector<float> changes;
    slider.OnValueChanged.AddListener([&](float value) { changes.push_back(value); });

    // The slider runs from x = 40 to 1040, so x = 290 is (290 - 40) / 1000 = 0.25 of the range 0
    // to 10, which gives 2.5. In the same way x = 790 gives 7.5.
    eventSystem().PointerDown({290, 1560});  // a quarter of the way along
    EXPECT_FLOAT_EQ(slider.GetValue(), 2.5f);
    eventSystem().PointerMove({790, 1700});  // off the slider, still held: only x counts
    EXPECT_FLOAT_EQ(slider.GetValue(), 7.5f);
    // x = 2000 is past the right end and is held to the maximum of 10. The release at the same
    // point adds no change, and the later move to x = 40, which would give 0, must leave no entry
    // in `changes`.
    eventSystem().PointerMove({2000, 1560});
    eventSystem().PointerUp({2000, 1560});
    eventSystem().PointerMove({40, 1560});  // released: no longer follows
    EXPECT_EQ(changes, (std::vector<float>{2.5f, 7.5f, 10.0f}));

    // Level data may set it; values are clamped and an unchanged value raises nothing.
    Tap(OnFrontOverBack);
    // The tap on Front has set 4 through its OnClick data. Then -3 is clamped and reported as 0,
    // so the SetValue(0) after it changes nothing: two new entries in all, not three.
    slider.SetValue(-3.0f);
    slider.SetValue(0.0f);
    EXPECT_EQ(changes, (std::vector<float>{2.5f, 7.5f, 10.0f, 4.0f, 0.0f}));

    slider.SetInteractable(false);
    // x = 540 is the middle of the slider and would give 5 if it took the press.
    eventSystem().PointerDown({540, 1560});
    eventSystem().PointerUp({540, 1560});
    EXPECT_FLOAT_EQ(slider.GetValue(), 0.0f);
}

TEST_F(EventSystemTest, OnlyTheFirstRunningEventSystemRoutes) {
    Load("", R"({"name": "Second", "components": [{"class": "EventSystem"}]})");
    EventSystem& first = eventSystem();
    EventSystem& second = eventSystem("Second");
    EXPECT_EQ(EventSystem::Current(world()), &first);
    // The calls go straight to the second system, so it has to ignore them itself while the first
    // one is running.
    EXPECT_EQ(Tap(OnFrontOverBack, OnFrontOverBack, &second), Strings{});
    EXPECT_EQ(Tap(OnFrontOverBack, OnFrontOverBack, &first), Strings{"Front"});

    // Deactivating the object hands the routing over at once, with no step in between.
    object("EventSystem").SetActive(false);
    EXPECT_EQ(EventSystem::Current(world()), &second);
    EXPECT_EQ(Tap(OnFrontOverBack, OnFrontOverBack, &second), Strings{"Front"});
}

TEST_F(EventSystemTest, CanvasesStackBySortOrderThenByStartOrder) {
    struct Case {
        const char* name;
        bool loadedFirst;
        int sortOrder;
        Strings clicked;
    };
    // Cover fills the whole reference screen, so at (300, 960) it overlaps Back and the order of
    // the canvases alone decides. UI sets no SortOrder and ranks as 0: an overlay at 1 beats it
    // even when started earlier, one at -1 loses even when started later, and on a tie the canvas
    // started later is on top.
    const Case cases[] = {
        {"higher sort order, started first", true, 1, {"Cover"}},
        {"same sort order, started first", true, 0, {"Back"}},
        {"same sort order, started later", false, 0, {"Cover"}},
        {"lower sort order, started later", false, -1, {"Back"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string overlay =
            R"({"name": "Overlay", "components": [{"class": "Canvas", "SortOrder": )" +
            std::to_string(c.sortOrder) + R"(}], "children": [{"name": "Cover",
            "components": [{"class": "RectTransform", "SizeDelta": [1080, 1920]}, {"class": "Button"}]}]})";
        Load(c.loadedFirst ? overlay : "", c.loadedFirst ? "" : overlay, {"UI/Back", "Overlay/Cover"});
        EXPECT_EQ(Tap(OnBackOnly), c.clicked);
    }
}

TEST_F(EventSystemTest, PointerIsReadFromInputEveryFrame) {
    Load();
    auto script = std::make_unique<ScriptedInput>();
    // Frame 1 is the first Step after the start. Each event has a frame of its own, so that the
    // test can look at the state between them.
    script->Press(InputMoment::Frame(1), {290, 1560})
        .Move(InputMoment::Frame(2), {790, 1560})
        .Release(InputMoment::Frame(3), {790, 1560})
        .Press(InputMoment::Frame(4), OnFrontOverBack)
        .Release(InputMoment::Frame(5), OnFrontOverBack);
    // The script is moved into the input system, so its events have to be added before this line.
    world().GetSystem<Input>()->SetSource(std::move(script));
    const Slider& slider = ComponentAt<Slider>(world(), "UI/Slider");

    tw->Step();
    EXPECT_FLOAT_EQ(slider.GetValue(), 2.5f);
    tw->Step();
    EXPECT_FLOAT_EQ(slider.GetValue(), 7.5f);
    // These are frames 3 and 4: the slider is released, then Front is pressed. A press alone must
    // not click; the click comes with the release in frame 5.
    tw->Step(2);
    EXPECT_EQ(clicks, Strings{});
    tw->Step();
    EXPECT_EQ(clicks, Strings{"Front"});
}

TEST_F(EventSystemTest, CanvasGroupsNestOverEverythingUnderThem) {
    Load();
    CanvasGroup& outer = object("UI").AddComponent<CanvasGroup>();
    CanvasGroup& inner = object("UI/Back").AddComponent<CanvasGroup>();
    // Group alphas multiply with the image's own: 0.8 * 0.5 * 0.5 = 0.2. Once the inner group is
    // disabled further down, 0.8 * 0.5 = 0.4 is left.
    outer.Alpha = 0.5f;
    inner.Alpha = 0.5f;
    Image& image = ComponentAt<Image>(world(), "UI/Back");
    image.SetColor({1.0f, 1.0f, 1.0f, 0.8f});
    EXPECT_FLOAT_EQ(image.EffectiveAlpha(), 0.2f);

    inner.Interactable = false;
    Button& badge = ComponentAt<Button>(world(), "UI/Back/Badge");
    // IsInteractable takes the groups above the button into account, while GetInteractable still
    // gives true because the group leaves the button's own flag alone. Front is under the outer
    // group only, so the inner one does not touch it.
    EXPECT_FALSE(badge.IsInteractable());
    EXPECT_TRUE(badge.GetInteractable());
    EXPECT_TRUE(ComponentAt<Button>(world(), "UI/Front").IsInteractable());
    clicks.clear();
    // Click is called on the button without any event system, and a group that is not interactable
    // still stops it.
    badge.Click();
    EXPECT_EQ(clicks, Strings{});

    inner.SetEnabled(false);
    EXPECT_TRUE(badge.IsInteractable());
    EXPECT_FLOAT_EQ(image.EffectiveAlpha(), 0.4f);
    badge.Click();
    EXPECT_EQ(clicks, Strings{"Badge"});
}

TEST_F(EventSystemTest, ButtonWithoutARectTransformIsReported) {
    std::vector<std::string> warnings;
    // Added before Load so that messages raised during the start are caught too, and removed
    // before `warnings`, which it writes to, goes out of scope.
    const int listener = Log::AddListener([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Warning) warnings.emplace_back(text);
    });
    Load("", R"({"name": "Bare", "children": [{"name": "Play", "components": [{"class": "Button"}]}]})", {});
    tw->Step();
    Log::RemoveListener(listener);
    // The whole list is compared: the warning must come exactly once over the start and one frame,
    // and the standard scene must raise none.
    EXPECT_EQ(warnings, Strings{"Button on \"Bare/Play\" has no RectTransform: the pointer cannot reach it"});
}

}  // namespace
}  // namespace holdout::test
