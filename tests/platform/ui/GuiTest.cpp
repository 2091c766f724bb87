// The immediate-mode GUI: boxes drawn on the GUI pass are what the frame leaves, in call order, holding
// on to their textures; the next pass starts afresh; drawing outside the pass, and re-entering a frame,
// are caught.

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/World.h"
#include "platform/render/Texture.h"
#include "platform/ui/Gui.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

namespace holdout::test {
namespace {

// Starts a world with a single object, Hud, whose Probe lets each test hang code on a chosen
// callback.
class GuiTest : public ProbeTest {
protected:
    GuiTest() { tw.Start(); }

    TestWorld tw{
        {"scenes/main.json", R"({"objects": [{"name": "Hud", "components": [{"class": "Probe"}]}]})"}};
};

TEST_F(GuiTest, BoxesOfOnePassAreKeptInOrderUntilTheNext) {
    auto texture = std::make_shared<Texture>(1, 1);
    // Watches the texture without owning it, so the test can tell when the last owner has let go.
    std::weak_ptr<Texture> watch = texture;
    GuiStyle style;
    style.normal.background = texture;
    bool draw = true;
    // Captures by reference, so changing `draw` below steers the next pass without a new hook.
    Probe::On("Hud", "OnGui", [&](Probe& probe) {
        if (!draw) return;
        Gui& gui = probe.GetWorld().GetGui();
        gui.Box(GuiRect{539, 920, 3, 20}, "", style);
        gui.Box(GuiRect{560, 959, 20, 3}, "ammo", style);
        gui.DrawTexture(GuiRect{780, -2, 300, 300}, texture);
    });
    tw.Step();
    style.normal.background.reset();
    texture.reset();

    // `boxes` is still in scope at the last check, so what Boxes() returns must not share
    // ownership of the texture, or it would never expire.
    const auto boxes = tw->GetGui().Boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].rect, (GuiRect{539, 920, 3, 20}));
    EXPECT_EQ(boxes[1].text, "ammo");
    EXPECT_EQ(boxes[2].rect, (GuiRect{780, -2, 300, 300}));
    EXPECT_FALSE(watch.expired()) << "the boxes hold their texture after its owner let it go";
    EXPECT_EQ(boxes[0].background.get(), watch.lock().get());

    draw = false;
    tw.Step();
    EXPECT_TRUE(tw->GetGui().Boxes().empty());
    EXPECT_TRUE(watch.expired()) << "a pass that draws nothing lets the old boxes' textures go";
}

using GuiDeathTest = GuiTest;

TEST_F(GuiDeathTest, MisusesOfTheFrameAreCaught) {
#ifdef NDEBUG
    GTEST_SKIP() << "asserts are compiled out";
#endif
    GuiStyle style;
    // EXPECT_DEATH runs its statement in a child process, so this process's world survives and
    // serves the next case.
    EXPECT_DEATH(tw->GetGui().Box(GuiRect{}, "", style), "outside the GUI pass");
    Probe::On("Hud", "OnFrame", [](Probe& probe) { probe.GetWorld().LoadSceneNow(0); });
    EXPECT_DEATH(tw.Step(), "LoadSceneNow called from inside a frame");
    // The first hook has to be gone here, since the next death must come from Step and not from
    // LoadSceneNow.
    Probe::Reset();
    Probe::On("Hud", "OnLateFrame", [](Probe& probe) { probe.GetWorld().Step(); });
    EXPECT_DEATH(tw.Step(), "Step called from inside a frame");
}

}  // namespace
}  // namespace holdout::test
