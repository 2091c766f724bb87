/*
 * Checks the components that dress a level and move its scenery, each in a scene written as JSON
 * and loaded into its own world. The dressing tests play one arena under different build indices
 * and compare the random choices, which must depend on the index alone. Others cover objects tied
 * to one build index, the steady spin of a rotator and a barrier that follows the game state. The
 * tests step frames before reading results, since the components do their work as the world runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/epsilon.hpp>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/flow/GameManager.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Skybox.h"
#include "tests/support/FlowFixture.h"
#include "tests/support/TestWorld.h"

namespace holdout {
namespace {

// Throws instead of returning null, so a wrong path fails the test with the path in the message
// rather than crashing on a null reference.
SceneObject& At(test::TestWorld& tw, const std::string& path) {
    SceneObject* object = tw->FindObject(path);
    if (!object) throw std::runtime_error("no object at " + path);
    return *object;
}

// A two-level build whose levels share one arena: a sky, the surroundings, a variant pick and a random
// heading. Level 2 is the same arena at another build index.
test::TestWorld::Files DressedBuild() {
    // Both levels use this same text, so any difference between them can come only from the build
    // index.
    const std::string level = R"({"objects": [
        {"name": "Sky", "components": [{"class": "Skybox", "Material": "Sky"}]},
        {"name": "Env", "components": [{"class": "EnvSpawner", "EnvironmentPrefab": "Surroundings"}]},
        {"name": "Props", "components": [{"class": "EnvironmentSpecial2"}],
         "children": [{"name": "A"}, {"name": "B"}, {"name": "C"}, {"name": "D"}]},
        {"name": "Hut", "rotation": [20, 45, 10], "components": [{"class": "EnvironementSpecialRotate"}]}
    ]})";
    // The position in the scenes list is the build index: the empty start scene takes 0, which
    // puts the two levels at 1 and 2.
    return {
        {"scenes/start.json", R"({"objects": []})"},
        {"scenes/level1.json", level},
        {"scenes/level2.json", level},
        {"build.json", R"({"scenes": ["scenes/start.json", "scenes/level1.json", "scenes/level2.json"]})"},
        {"assets/Sky.json",
         R"({"class": "Material", "Shader": "Sky", "FloatNames": ["_Rotation"], "Floats": [0]})"},
        {"templates/Surroundings.json", R"({"root": {"name": "Surroundings", "position": [0, -1, 30],
                "rotation": [0, 90, 0], "children": [{"name": "Wall"}]}})"}};
}

// What the dressing chose in one run of a level.
struct Dressing {
    float sky;
    std::string shownProp;
    glm::vec3 hutAngles;
};

// Builds a new world for each call, so nothing random carries over from an earlier run. The result
// holds plain copies because the world is gone when the function returns.
Dressing PlayOnce(int buildIndex) {
    test::TestWorld tw(DressedBuild());
    tw.Start(buildIndex);
    tw.Step();
    Dressing dressing{
        Skybox::Current(tw.GetWorld())->GetMaterial().GetFloat(Material::PropertyId("_Rotation")), "",
        At(tw, "Hut").GetTransform().GetLocalEulerAngles()};
    // Counting the active variants catches both none and several left; the name alone would hide a
    // second one, as the last active variant overwrites it.
    int shown = 0;
    for (const auto& prop : At(tw, "Props").Children()) {
        if (!prop->IsActiveSelf()) continue;
        dressing.shownProp = prop->GetName();
        ++shown;
    }
    EXPECT_EQ(shown, 1) << "exactly one variant stays";

    const SceneObject& surroundings = At(tw, "Surroundings");
    // The surroundings must stand at the top level and not under Env, the object that spawns them.
    EXPECT_EQ(surroundings.GetParent(), nullptr);
    EXPECT_EQ(surroundings.GetTransform().GetPosition(), glm::vec3(0, -1, 30))
        << "at the template's own pose";
    EXPECT_TRUE(glm::all(
        glm::epsilonEqual(surroundings.GetTransform().GetEulerAngles(), glm::vec3(0, 90, 0), 1e-3f)));
    return dressing;
}

TEST(ArenaDressingTest, ALevelIsDressedTheSameEveryTimeFromItsBuildIndex) {
    test::RegisterAllClasses();
    const Dressing first = PlayOnce(1);
    const Dressing again = PlayOnce(1);
    // Exact comparison is meant here: the same seed must give the same values to the last bit.
    EXPECT_EQ(first.sky, again.sky);
    EXPECT_EQ(first.shownProp, again.shownProp);
    EXPECT_EQ(first.hutAngles, again.hutAngles);

    // The seed is the build index, taken before any first frame draws: the sky's draw comes first here.
    Random seeded(1);
    // Repeats the first draw from a generator seeded with 1. If another component drew before the
    // sky, or the sky used another range, the values would differ.
    EXPECT_EQ(first.sky, seeded.Range(0.0f, 360.0f));
    EXPECT_NE(PlayOnce(2).sky, first.sky) << "another level, another seed";

    // The heading is a whole number of degrees about the vertical axis; the authored tilt is gone.
    EXPECT_NEAR(first.hutAngles.x, 0.0f, 1e-3f);
    EXPECT_NEAR(first.hutAngles.z, 0.0f, 1e-3f);
    EXPECT_NEAR(first.hutAngles.y, std::round(first.hutAngles.y), 1e-3f);
}

TEST(ArenaDressingTest, SpecialObjectsShowInTheirOwnLevelOnly) {
    test::RegisterAllClasses();
    test::TestWorld::Files files;
    std::string build;
    for (int scene = 0; scene < 5; ++scene) {
        const std::string path = "scenes/s" + std::to_string(scene) + ".json";
        // Puts a comma before each entry but the first, giving "scenes/s0.json", "scenes/s1.json"
        // and so on, in the order that sets the build indices.
        build += (scene ? ", \"" : "\"") + path + "\"";
        files[path] = R"({"objects": [
            {"name": "Sign", "components": [{"class": "EnvironmentSpecial", "ShowForBuildIndex": 3}]},
            {"name": "Bare", "components": [{"class": "EnvironmentSpecial2"}]}
        ]})";
    }
    files["build.json"] = R"({"scenes": [)" + build + "]}";
    for (int scene = 0; scene < 5; ++scene) {
        test::TestWorld tw(files);
        tw.Start(scene);
        tw.Step();
        // All five scenes hold the same objects, so the sign can tell them apart by build index
        // alone: it shows at 3 and is hidden at 0, 1, 2 and 4.
        EXPECT_EQ(At(tw, "Sign").IsActiveSelf(), scene == 3) << "build index " << scene;
        EXPECT_TRUE(At(tw, "Bare").IsActiveSelf()) << "a variant pick without variants does nothing";
    }
}

TEST(ArenaDressingTest, RotatorSpinsAboutItsLocalAxis) {
    test::RegisterAllClasses();
    struct Case {
        int axis;
        float speed;
        glm::vec3 angles;  // after half a second
    };
    // The expected angle is speed times half a second: 60 gives 30 and 90 gives 45. Minus 90 gives
    // -45, which reads back as 315 because angles are reported from 0 up to 360.
    const Case cases[] = {
        {0, 60, {30, 0, 0}}, {1, 90, {0, 45, 0}}, {1, -90, {0, 315, 0}},
        {2, 20, {0, 0, 10}}, {5, 90, {0, 0, 0}},  // no such axis: nothing
    };
    for (const Case& c : cases) {
        test::TestWorld tw({{"scenes/main.json", R"({"objects": [
            {"name": "Fan", "components": [{"class": "Rotator", "Axis": )" +
                                                     std::to_string(c.axis) + R"(, "Speed": )" +
                                                     std::to_string(c.speed) + "}]}]}"}});
        tw.Start();
        // Thirty steps are half a second, as the world advances 60 frames a second.
        tw.Step(30);
        const glm::vec3 angles = At(tw, "Fan").GetTransform().GetLocalEulerAngles();
        EXPECT_TRUE(glm::all(glm::epsilonEqual(angles, c.angles, 1e-2f)))
            << "axis " << c.axis << " speed " << c.speed << ": " << angles.x << " " << angles.y << " "
            << angles.z;
    }

    // A quarter turn a second about the vertical axis, also when the object is tilted.
    test::TestWorld tw({{"scenes/main.json", R"({"objects": [
        {"name": "Fan", "rotation": [10, 0, 0], "components": [{"class": "Rotator", "Axis": 1, "Speed": 90}]}]})"}});
    tw.Start();
    tw.Step(60);
    const glm::vec3 angles = At(tw, "Fan").GetTransform().GetLocalEulerAngles();
    // The tilt of 10 stays as it was while the second angle grows to 90, so the spin does not leak
    // into the other angles.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(angles, glm::vec3(10, 90, 0), 1e-2f)));
}

// Takes world, Step, Game and Shown from FlowTest and adds nothing of its own.
class BarriersTest : public test::FlowTest {};

TEST_F(BarriersTest, BarrierStandsWhileTheLevelWaitsOrIsLost) {
    test::TestWorld::Files files = test::FlowGameFiles({});
    // The bars are a child of the object that carries the component, so hiding them leaves Gate
    // itself active.
    files["scenes/scene1.json"] = R"({"objects": [
        {"name": "Spawner", "components": [{"class": "ManagersSpawner", "Managers": "Managers"}]},
        {"name": "Gate", "components": [{"class": "Barriers", "BarrierObj": "Gate/Bars"}], "children": [{"name": "Bars"}]}
    ]})";
    world = std::make_unique<test::TestWorld>(files);
    world->Start(0);
    Step(2);
    auto shown = [this] { return Shown("Gate/Bars"); };

    EXPECT_TRUE(shown()) << "waiting for the tap";
    // From here on a frame is stepped after each change of state, which gives the barrier the
    // chance to follow it before it is checked.
    Game().StartLevel();
    Step();
    EXPECT_FALSE(shown()) << "play";
    Game().Win();
    Step();
    EXPECT_FALSE(shown()) << "won";
    // Goes back into play after the win so that the level can be lost from play. The bars were
    // last seen hidden, so seeing them at the end proves that losing brings them back.
    Game().StartLevel();
    Step();
    Game().Fail();
    Step();
    EXPECT_TRUE(shown()) << "lost";
}

}  // namespace
}  // namespace holdout
