/*
 * Checks the desktop screen helpers, from the crosshair to the corner textures, by building a tiny
 * scene for each case, stepping frames and reading what is left in the world. Drawing is checked
 * through the GUI boxes recorded for the last frame, the rest through active flags, component
 * fields and the quit request. Scenes are JSON text glued together from fragments, so a fragment
 * must fit the place it is pasted into. The final test expects the load itself to fail, and
 * examines the error instead of a running world.
 */
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "game/desktop/ControlsInfo.h"
#include "game/desktop/Crosshair.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Texture.h"
#include "platform/scene/LoadError.h"
#include "platform/ui/Gui.h"
#include "tests/game/desktop/DesktopFixture.h"
#include "tests/support/WeaponFixture.h"

namespace holdout {
namespace {

// `components` lands inside the component list of "Hud". `extra` follows that object's closing
// brace, so further objects must begin with their own comma.
test::TestWorld::Files OneObject(const std::string& components, const std::string& extra = "") {
    return {{"scenes/main.json",
             R"({"objects": [{"name": "Hud", "components": [)" + components + "]}" + extra + "]}"}};
}

// The span is a view that owns nothing, so take it after the step whose boxes are wanted.
std::span<const GuiBox> Boxes(test::DesktopWorld& world) {
    return world->GetGui().Boxes();
}

TEST(CrosshairTest, HidesItselfWhenCreatedAndRunsOnlyOnceShownAgain) {
    test::DesktopWorld world(OneObject(R"({"class": "Crosshair"})"));
    world.Press(0);
    // Ten frames with fire held would widen the spread by 25 if the component were running; the
    // unchanged 20 proves that it is not.
    world.Step(10);
    EXPECT_FALSE(world.Object("Hud").IsActiveSelf());
    EXPECT_TRUE(Boxes(world).empty());
    EXPECT_FLOAT_EQ(world.At<Crosshair>("Hud").spread.spread, 20.0f) << "no per-frame step while hidden";
    world.Object("Hud").SetActive(true);
    world.Step();
    EXPECT_EQ(Boxes(world).size(), 4u);
}

TEST(CrosshairTest, SpreadWidensWhileFireOrWIsHeldAndNarrowsOtherwise) {
    // A new world for each input, so both runs start from a spread of 20 with nothing held.
    for (const bool fire : {true, false}) {
        SCOPED_TRACE(fire ? "mouse button 0" : "W");
        test::DesktopWorld world(OneObject(R"({"class": "Crosshair"})"));
        // The crosshair starts hidden, so without this no frame would move the spread.
        world.Object("Hud").SetActive(true);
        // A reference to the live field, not a copy: the checks below see the value after each
        // step.
        const float& spread = world.At<Crosshair>("Hud").spread.spread;
        if (fire)
            world.Press(0);
        else
            world.KeyDown(Key::W);
        // 150 pixels a second: 2.5 a frame, 60 after 16 frames and held there.
        world.Step(8);
        // 20 + 8 * 2.5 = 40.
        EXPECT_NEAR(spread, 40.0f, 1e-3f);
        world.Step(8);
        EXPECT_NEAR(spread, 60.0f, 1e-3f);
        world.Step(5);
        EXPECT_FLOAT_EQ(spread, 60.0f);
        if (fire)
            world.Release(0);
        else
            world.KeyUp(Key::W);
        // 125 pixels a second back down to 20.
        world.Step(12);
        // 125 / 60 is about 2.083 a frame, so 12 frames take off 25: 60 - 25 = 35.
        EXPECT_NEAR(spread, 35.0f, 1e-3f);
        world.Step(8);
        // Eight more frames would take off about 16.7 and end near 18.3; the lower limit holds the
        // value at exactly 20.
        EXPECT_FLOAT_EQ(spread, 20.0f);
    }
}

TEST(CrosshairTest, FourBarsAroundTheCentreOfA1080By1920Screen) {
    test::DesktopWorld world(OneObject(R"({"class": "Crosshair"})"));
    world.Object("Hud").SetActive(true);
    world.Step();
    const std::span<const GuiBox> boxes = Boxes(world);
    // The centre is (540, 960) and y grows downwards. With a spread of 20 and bars 20 long, the
    // top bar starts at 960 - 20 - 20 = 920 and the bottom one at 960 + 20 = 980. Half the
    // thickness of 3 is rounded down to 1, which gives 539 and 959. The order matters, because the
    // boxes are compared by index.
    const GuiRect expected[] = {
        {539, 920, 3, 20},  // top
        {539, 980, 3, 20},  // bottom
        {560, 959, 20, 3},  // right
        {500, 959, 20, 3},  // left
    };
    // Stops the test on a wrong count, since the loop below indexes four boxes.
    ASSERT_EQ(boxes.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(boxes[i].rect, expected[i]) << i;
        EXPECT_TRUE(boxes[i].text.empty());
        ASSERT_NE(boxes[i].background, nullptr);
        // The bars are plain white textures without text.
        EXPECT_EQ(boxes[i].background->GetPixel(0, 0), (Color{1, 1, 1, 1}));
    }
}

TEST(CrosshairTest, BarsAndSpreadingComeFromLevelData) {
    // All values differ from the defaults, so one that was not read from the data would show. The
    // speeds seen below are five times the fields: 6 narrows by 30 a second and 12 widens by 60.
    test::DesktopWorld world(OneObject(R"({"class": "Crosshair", "width": 5, "height": 10,
        "spread.spread": 8, "spread.minSpread": 6, "spread.maxSpread": 9, "spread.spreadPerSecond": 12,
        "spread.decreasePerSecond": 6})"));
    world.Object("Hud").SetActive(true);
    world.Step(2);  // narrowing at 30 a second: 8 -> 7.5 -> 7
    EXPECT_NEAR(world.At<Crosshair>("Hud").spread.spread, 7.0f, 1e-4f);
    // Top bar: 960 less the spread of 7 and the height of 10 is 943, and x is 540 less half of 5
    // rounded down.
    EXPECT_EQ(Boxes(world)[0].rect, (GuiRect{538, 960 - 17.0f, 5, 10}));
    world.Press(0);
    // One pixel a frame from 7 would reach 17, so the maximum of 9 is what stops it.
    world.Step(10);  // widening at 60 a second, held at 9
    EXPECT_FLOAT_EQ(world.At<Crosshair>("Hud").spread.spread, 9.0f);
}

TEST(CrosshairTest, WithDrawingOffNothingIsDrawnButTheSpreadStillMoves) {
    test::DesktopWorld world(OneObject(R"({"class": "Crosshair", "drawCrosshair": false})"));
    world.Object("Hud").SetActive(true);
    world.Press(0);
    world.Step(4);
    EXPECT_TRUE(Boxes(world).empty());
    // Four frames at 2.5 each: 20 + 10.
    EXPECT_NEAR(world.At<Crosshair>("Hud").spread.spread, 30.0f, 1e-3f);
}

TEST(ControlsInfoTest, TheFirstTabHidesBothTextsAndTheSecondShowsTheFirstAlone) {
    test::DesktopWorld world(OneObject(R"({"class": "ControlsInfo", "Text01": "One", "Text02": "Two"})",
                                       R"(, {"name": "One"}, {"name": "Two"})"));
    world.KeyDown(Key::Tab);
    world.Step();
    // The key is let go on a frame of its own, so that the second KeyDown below is a new press and
    // not the same one still held.
    world.KeyUp(Key::Tab);
    world.Step();
    EXPECT_TRUE(world.At<ControlsInfo>("Hud").ShowHide);
    // One is merely inactive and can still be found, unlike Two, which is gone from the world.
    // That is why the second Tab can bring back One alone.
    EXPECT_FALSE(world.Object("One").IsActiveSelf());
    EXPECT_EQ(world->FindObject("Two"), nullptr) << "destroyed for good";
    world.KeyDown(Key::Tab);
    world.Step();
    EXPECT_FALSE(world.At<ControlsInfo>("Hud").ShowHide);
    EXPECT_TRUE(world.Object("One").IsActiveSelf());
    EXPECT_EQ(world->FindObject("Two"), nullptr);
}

TEST(ExitTest, EscapeQuits) {
    test::DesktopWorld world(OneObject(R"({"class": "Exit"})"));
    // A few idle frames first, to show that the quit comes from the key and not from the component
    // starting up.
    world.Step(3);
    EXPECT_FALSE(world->IsQuitRequested());
    world.KeyDown(Key::Escape);
    world.Step();
    EXPECT_TRUE(world->IsQuitRequested());
}

TEST(CollimatorTest, HidesItselfOnItsFirstFrameEvenWhenShownFirstLater) {
    // "Hud" is active from the start, while "Later" is loaded inactive and has its first frame
    // only once it is shown.
    test::DesktopWorld world(OneObject(R"({"class": "Collimator"})", R"(, {"name": "Later", "active": false,
        "components": [{"class": "Collimator"}]})"));
    world.Step();
    EXPECT_FALSE(world.Object("Hud").IsActiveSelf());
    world.Object("Later").SetActive(true);  // as a gun's ShowCollimator would, before its first frame
    world.Step();
    EXPECT_FALSE(world.Object("Later").IsActiveSelf());
    // The self-hiding happened on the first frame and is not repeated, so this second showing must
    // last through both steps.
    world.Object("Later").SetActive(true);
    world.Step(2);
    EXPECT_TRUE(world.Object("Later").IsActiveSelf()) << "a later showing stays";
}

TEST(WeaponSelectionTest, KeepsTheSelectedChildAndPutsEveryOtherGunAway) {
    test::RegisterWeaponFixture();
    struct Case {
        int selected;
        std::vector<bool> active;
    };
    // The children have indices 0 to 2, so -1 and 3 lie just outside at either end; both must
    // leave all guns inactive without failing.
    const Case cases[] = {{1, {false, true, false}}, {-1, {false, false, false}}, {3, {false, false, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        std::string guns;
        // Builds three sibling guns, with a comma before all but the first. Each controller names
        // its own object as the animator by its full path, so the path must change along with the
        // name.
        for (int i = 0; i < 3; ++i) {
            const std::string name = "Gun" + std::to_string(i);
            guns += std::string(i ? ", " : "") + R"({"name": ")" + name + R"(", "components": [
                {"class": "Animator", "Controller": "Gun"},
                {"class": "Gun_Controller", "animator": "Holder/)" +
                    name + R"(", "AmmoQuantity": 10}]})";
        }
        test::DesktopWorld world(
            {{"animation/Gun.json", test::BareGunController()},
             {"scenes/main.json", R"({"objects": [{"name": "Holder", "components": [
                {"class": "WeaponSelection", "selectedWeapon": )" +
                                      std::to_string(c.selected) + R"(}], "children": [)" + guns + "]}]}"}});
        world.Step();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(world.Object("Holder/Gun" + std::to_string(i)).IsActiveSelf(), c.active[i]) << i;
    }
}

// A 1 x 2 PNG.
const std::string Png(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x02\x08"
    "\x06\x00\x00\x00\x99\x81\xb6\x27\x00\x00\x00\x10\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\x00\x44\x0c"
    "\xff\x1b\x00\x11\x79\x03\x7e\xda\x0f\x18\xc8\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    73);

// `textures` is pasted in as a raw JSON array, which lets a case pass an empty or short list.
// desk-bad.png exists but holds text, so it fails on decoding and not on lookup.
test::TestWorld::Files Drawing(const std::string& textures) {
    return {{"textures/desk-a.png", Png},
            {"textures/desk-b.png", Png},
            {"textures/desk-bad.png", "not an image"},
            {"assets/Plain.json", R"({"class": "Material"})"},
            {"scenes/main.json", R"({"objects": [{"name": "Corner", "components": [
                {"class": "SimpleTextureDrawing", "aMaterial": "Plain", "aTextures": )" +
                                     textures + "}]}]}"}};
}

TEST(SimpleTextureDrawingTest, DrawsTheFirstTwoTexturesInTheTopRightCorner) {
    test::DesktopWorld world(Drawing(R"(["textures/desk-a.png", "textures/desk-b.png"])"));
    world.Step();
    const std::span<const GuiBox> boxes = Boxes(world);
    ASSERT_EQ(boxes.size(), 2u);
    // 780 + 300 = 1080, the right edge of the screen. The first texture starts 2 pixels above the
    // top and ends at 298; the second starts at 302, leaving a gap of 4.
    EXPECT_EQ(boxes[0].rect, (GuiRect{780, -2, 300, 300}));
    EXPECT_EQ(boxes[1].rect, (GuiRect{780, 302, 300, 300}));
    for (const GuiBox& box : boxes) {
        EXPECT_NE(box.background, nullptr);
        EXPECT_NE(box.material, nullptr);
    }
}

TEST(SimpleTextureDrawingTest, TexturesThatCannotBeDrawnStopTheLoadAtTheField) {
    struct Case {
        const char* textures;
        const char* message;
    };
    const Case cases[] = {
        {"[]", "at least two"},
        {R"(["textures/desk-a.png"])", "at least two"},
        {R"(["textures/desk-a.png", "textures/missing.png"])", "textures/missing.png"},
        {R"(["textures/desk-bad.png", "textures/desk-a.png"])", "textures/desk-bad.png"},
    };
    // These cases use TestWorld directly, so the registration that DesktopWorld does in its
    // constructor has to be done here.
    test::RegisterAllClasses();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.textures);
        try {
            // Building the world is inside the try as well, so a LoadError counts whichever of the
            // two statements throws it.
            test::TestWorld world(Drawing(c.textures));
            world.GetContent().LoadAll();
            // Reached only if nothing was thrown; without it a load that wrongly succeeds would
            // pass unnoticed.
            ADD_FAILURE() << "loaded";
        } catch (const LoadError& error) {
            // The error must point to the scene and the field that names the texture, even when
            // the broken file is the image itself.
            EXPECT_EQ(error.File(), "scenes/main.json");
            EXPECT_NE(std::string(error.what()).find("aTextures"), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace holdout
