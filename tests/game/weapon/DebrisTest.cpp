/*
 * Checks that debris and effect objects remove themselves when their lifetime ends, and how they
 * look until then. Each case builds a world from scene text, steps it frame by frame and compares
 * the world clock, rotation or material alpha with the expected value.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>

#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/TestWorld.h"

namespace holdout {
namespace {

TEST(DebrisTest, DebrisAndEffectsGoByThemselvesAfterTheirLifetime) {
    struct Case {
        const char* components;
        double step;
        double lifetime;
    };
    const Case cases[] = {
        {R"({"class": "Destroy"})", 1.0 / 60.0, 2.0},
        {R"({"class": "Destroy", "lifetime": 1})", 1.0 / 60.0, 1.0},
        {R"({"class": "DestroyExplosion"})", 1.0 / 60.0, 5.0},
        {R"({"class": "DestroyExplosion"})", 0.1, 5.0},
        {R"({"class": "MeshRenderer"}, {"class": "FadeAway"})", 1.0 / 30.0, 10.0},
    };
    test::RegisterAllClasses();
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} at {:g} s a frame", c.components, c.step));
        // The scene text passes through fmt::format, so literal braces are doubled and the single
        // pair takes the components.
        test::TestWorld tw(
            {{"scenes/main.json",
              fmt::format(R"({{"objects": [{{"name": "Bit", "components": [{}]}}]}})", c.components)}},
            WorldSettings{.fixedStep = c.step});
        tw.Start();
        tw.Step();
        // Lifetime counts from the object's first frame, so the clock is read after one step.
        const double first = tw->GetTime().time;
        while (tw->FindObject("Bit") && tw->GetTime().time < first + c.lifetime + 1.0) tw.Step();
        const double lived = tw->GetTime().time - first;
        EXPECT_GE(lived, c.lifetime - 1e-9);
        // Removal may come up to one frame late, but not a whole frame: at 0.1 s a frame, 5 s must
        // end before 5.1.
        EXPECT_LT(lived, c.lifetime + c.step);
    }
}

TEST(DebrisTest, DebrisTumblesAndFadingDebrisLosesATenthOfItsAlphaASecond) {
    test::RegisterAllClasses();
    test::TestWorld tw({{"scenes/main.json", R"({"objects": [
        {"name": "Chunk", "components": [{"class": "Destroy"}]},
        {"name": "Plank", "components": [{"class": "MeshRenderer"}, {"class": "FadeAway"}]}]})"}});
    tw.Start();
    const Transform& chunk = tw->FindObject("Chunk")->GetTransform();
    glm::quat last = chunk.GetLocalRotation();
    int turned = 0;
    for (int frame = 0; frame < 10; ++frame) {
        tw.Step();
        // The comparison adds 1 for a frame whose rotation differs from the last one.
        turned += chunk.GetLocalRotation() != last;
        last = chunk.GetLocalRotation();
    }
    EXPECT_GE(turned, 8) << "a random turn each frame, now and then of nothing";

    tw.Step(290);  // 5 s in all
    MeshRenderer& plank = *tw->FindObject("Plank")->GetComponent<MeshRenderer>();
    // A tenth a second for 5 s takes 0.5 from an alpha of 1.
    EXPECT_NEAR(plank.GetMaterial().GetColor().a, 0.5f, 1e-3f);
}

}  // namespace
}  // namespace holdout
