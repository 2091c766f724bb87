// The scene's draw list after a frame: the main camera's matrices agree with its own projection, every
// running renderer with a known mesh is drawn at its world pose with its material values, lights and
// the sky come through, and what stops running drops out. The mesh draws kept from frame to frame
// follow every change that can reach them.

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

namespace holdout::test {
namespace {

::testing::AssertionResult NearMatrix(const glm::mat4& actual, const glm::mat4& expected) {
    // glm matrices are indexed by column first, so the message names the column before the row.
    // The first element that is off by more than the tolerance ends the comparison.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (std::abs(actual[c][r] - expected[c][r]) > 1e-4f)
                return ::testing::AssertionFailure() << "differs at column " << c << ", row " << r << ": "
                                                     << actual[c][r] << " vs " << expected[c][r];
    return ::testing::AssertionSuccess();
}

// Each test gets its own world that has already run one frame, so a draw list is there to read
// from the first line.
class DrawListTest : public ::testing::Test {
protected:
    DrawListTest() {
        tw.Start();
        tw.Step();
    }

    // Fetched anew on each call. Tests that step the world call it again afterwards instead of
    // relying on references into the earlier list.
    const DrawList& List() { return tw->GetDrawList(); }

    // Crate has a turned and scaled parent besides its own turn and uneven scale, so its world
    // matrix is right just when both are combined in the proper order. Unknown and Hidden are
    // there to be left out, the one for its mesh and the other for being inactive.
    TestWorld tw{{
        {"assets/Glow.json", R"({"class": "Material", "ColorNames": ["_Color", "_EmissionColor"],
                                "Colors": [[1, 0, 0, 0.5], [0, 1, 0]],
                                "FloatNames": ["_OutlineSize"], "Floats": [3]})"},
        {"assets/Sky.json", R"({"class": "Material", "FloatNames": ["_Rotation"], "Floats": [45]})"},
        {"scenes/main.json", R"({"objects": [
            {"name": "View", "tag": "MainCamera", "position": [1, 2, -5], "rotation": [10, 20, 0],
             "components": [{"class": "Camera", "FieldOfView": 50, "NearClip": 0.5, "FarClip": 200}]},
            {"name": "Rig", "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [2, 2, 2], "children": [
                {"name": "Crate", "position": [1, 0, 3], "rotation": [30, 0, 15], "scale": [1, 0.5, 1],
                 "components": [{"class": "MeshRenderer", "Mesh": "box", "Materials": ["Glow"]}]}
            ]},
            {"name": "Plain", "components": [{"class": "SkinnedMeshRenderer", "Mesh": "capsule"}]},
            {"name": "Unknown", "components": [{"class": "MeshRenderer", "Mesh": "no_such_mesh"}]},
            {"name": "Hidden", "active": false, "components": [{"class": "MeshRenderer", "Mesh": "sphere"}]},
            {"name": "Sun", "rotation": [90, 0, 0],
             "components": [{"class": "Light", "Type": "Directional", "Color": [1, 1, 0.5], "Intensity": 0.8}]},
            {"name": "Lamp", "position": [0, 3, 0], "components": [{"class": "Light", "Range": 4}]},
            {"name": "Heaven", "components": [{"class": "Skybox", "Material": "Sky"}]}
        ]})"},
    }};
};

TEST_F(DrawListTest, CameraMatricesProjectPointsWhereTheCameraSeesThem) {
    const DrawCamera& camera = List().camera;
    // The checks below mean nothing without a camera, so its absence stops the test.
    ASSERT_TRUE(camera.present);
    const Camera& main = *Camera::Main(tw.GetWorld());
    for (const glm::vec3 point : {glm::vec3(0, 0, 0), glm::vec3(3, 4, 10), glm::vec3(-2, 1, 30)}) {
        const glm::vec4 clip = camera.projection * camera.view * glm::vec4(point, 1.0f);
        const glm::vec3 viewport = main.WorldToViewportPoint(point);
        // Clip coordinates run from -1 to 1 and viewport coordinates from 0 to 1, hence the half
        // and the shift: a point on the view axis goes from 0 to 0.5.
        EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, viewport.x, 1e-4f);
        EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, viewport.y, 1e-4f);
        EXPECT_NEAR(clip.w, viewport.z, 1e-4f) << "depth along the view axis";
    }
    EXPECT_FLOAT_EQ(camera.fieldOfView, 50.0f);
    EXPECT_FLOAT_EQ(camera.aspect, main.GetAspect());
}

TEST_F(DrawListTest, RunningRenderersWithKnownMeshesAreDrawnAtTheirWorldPose) {
    ASSERT_EQ(List().meshes.size(), 2u) << "the unknown mesh and the inactive object are left out";
    // Draws come in scene order, so Crate under Rig is first and Plain second.
    const MeshDraw& crate = List().meshes[0];
    EXPECT_EQ(crate.mesh, Mesh::Find("box"));
    EXPECT_TRUE(NearMatrix(crate.world, tw->FindObject("Rig/Crate")->GetTransform().LocalToWorld()));
    EXPECT_EQ(crate.color, (Color{1, 0, 0, 0.5f}));
    // The asset gives this colour three numbers, and the missing alpha is taken as 1. The other
    // colour has its own alpha of 0.5.
    EXPECT_EQ(crate.emission, (Color{0, 1, 0, 1}));
    EXPECT_FLOAT_EQ(crate.outlineSize, 3.0f);
    EXPECT_FALSE(crate.skinned);

    const MeshDraw& plain = List().meshes[1];
    EXPECT_EQ(plain.mesh, Mesh::Find("capsule"));
    // Plain names no material. Its draw carries a null pointer with white as colour and black as
    // emission, so a reader of the list must expect the null.
    EXPECT_EQ(plain.material, nullptr);
    EXPECT_EQ(plain.color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(plain.emission, (Color{0, 0, 0, 1}));
    EXPECT_TRUE(plain.skinned);

    // What code changes on the renderer's own material shows from the next frame.
    auto& renderer = ComponentAt<MeshRenderer>(tw.GetWorld(), "Rig/Crate");
    renderer.GetMaterial().SetColor(Color{0, 0, 1, 1});
    // One renderer leaves and another enters in the same frame, so the count stays 2. That is why
    // the mesh of the second draw is checked as well as the number.
    tw->FindObject("Plain")->SetActive(false);
    tw->FindObject("Hidden")->SetActive(true);
    tw.Step();
    ASSERT_EQ(List().meshes.size(), 2u);
    EXPECT_EQ(List().meshes[0].color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(List().meshes[1].mesh, Mesh::Find("sphere"));

    // Moving a parent moves what is under it; a second change of the same material shows too.
    SceneObject& rig = ObjectAt(tw.GetWorld(), "Rig");
    // Crate's own local pose is untouched here. Its kept matrix has to be renewed because of the
    // parent.
    rig.GetTransform().SetLocalPosition(glm::vec3(5, 0, 0));
    renderer.GetMaterial().SetFloat(Material::PropertyId("_OutlineSize"), 7.0f);
    tw.Step();
    EXPECT_TRUE(
        NearMatrix(List().meshes[0].world, tw->FindObject("Rig/Crate")->GetTransform().LocalToWorld()));
    EXPECT_FLOAT_EQ(List().meshes[0].outlineSize, 7.0f);
    // Now the parent's rotation and the child's own scale change within one frame, and a single
    // refresh has to take in both.
    rig.GetTransform().SetLocalEulerAngles(glm::vec3(0, 0, 0));
    tw->FindObject("Rig/Crate")->GetTransform().SetLocalScale(glm::vec3(3));
    tw.Step();
    EXPECT_TRUE(
        NearMatrix(List().meshes[0].world, tw->FindObject("Rig/Crate")->GetTransform().LocalToWorld()));
}

TEST_F(DrawListTest, LightsAndSkyComeThrough) {
    ASSERT_EQ(List().lights.size(), 2u);
    const LightDraw& sun = List().lights[0];
    EXPECT_EQ(sun.type, LightType::Directional);
    EXPECT_NEAR(sun.direction.y, -1.0f, 1e-5f) << "pitched 90 degrees: forward points down";
    EXPECT_EQ(sun.color, (Color{1, 1, 0.5f, 1}));
    EXPECT_FLOAT_EQ(sun.intensity, 0.8f);
    const LightDraw& lamp = List().lights[1];
    // Lamp gives no type, so Point is the default.
    EXPECT_EQ(lamp.type, LightType::Point);
    EXPECT_EQ(lamp.position, glm::vec3(0, 3, 0));
    EXPECT_FLOAT_EQ(lamp.range, 4.0f);

    ASSERT_TRUE(List().sky.present);
    EXPECT_FLOAT_EQ(List().sky.rotation, 45.0f);
    // The sky's material sets a rotation but no colour, which leaves the tint white.
    EXPECT_EQ(List().sky.tint, (Color{1, 1, 1, 1}));
    // The list carries the number of the frame it was made in, so it can be told from a stale one.
    EXPECT_EQ(List().frame, tw->GetTime().frameCount);
}

TEST(DrawCollectionTest, SwitchedOffTheListsStayEmptyWhileTheGuiPassRuns) {
    // The scene names the class Probe, so it has to be registered before the world loads that
    // scene.
    RegisterProbe();
    // The counts are kept by the class and not by the world, so they are cleared here and again at
    // the end to keep tests apart.
    Probe::Reset();
    TestWorld tw({{"scenes/main.json", R"({"objects": [
        {"name": "View", "tag": "MainCamera", "components": [{"class": "Camera"}]},
        {"name": "Crate", "components": [{"class": "MeshRenderer", "Mesh": "box"}]},
        {"name": "UI", "components": [{"class": "Canvas"}], "children": [
            {"name": "Badge", "components": [{"class": "RectTransform"}, {"class": "Image"}]}]},
        {"name": "Watcher", "components": [{"class": "Probe"}]}
    ]})"}});
    tw.Start();
    tw.Step();
    // Meshes and UI elements.
    using Counts = std::pair<std::size_t, std::size_t>;
    // Both lists are fetched on each call, so the same lambda can be used before and after the
    // switch.
    auto drawn = [&] { return Counts(tw->GetDrawList().meshes.size(), tw->GetUiDrawList().elements.size()); };
    EXPECT_EQ(drawn(), Counts(1, 1));

    tw->SetDrawCollection(false);
    EXPECT_EQ(drawn(), Counts(0, 0)) << "the last frame's lists go at once";
    EXPECT_FALSE(tw->GetDrawList().camera.present);
    tw.Step(2);
    EXPECT_EQ(drawn(), Counts(0, 0));
    // One step with collection on and two with it off make three calls: switching the lists off
    // does not stop the GUI callbacks.
    EXPECT_EQ(Probe::Count("Watcher", "OnGui"), 3);

    tw->SetDrawCollection(true);
    // A frame has to run after switching on, because the lists were emptied and are filled as part
    // of a frame.
    tw.Step();
    EXPECT_EQ(drawn(), Counts(1, 1));
    EXPECT_TRUE(tw->GetDrawList().camera.present);
    Probe::Reset();
}

TEST(DrawListParticlesTest, ParticlesFlyOutFadeAndGo) {
    TestWorld tw({{"scenes/main.json", R"({"objects": [
        {"name": "Spray", "position": [0, 2, 0], "components": [{"class": "ParticleSystem", "Rate": 60,
            "Lifetime": 0.09, "Speed": 3, "Size": 0.2, "Color": [1, 0, 0, 1]}]},
        {"name": "Burst", "components": [{"class": "ParticleSystem", "PlayOnAwake": false}]}
    ]})"}});
    tw.Start();
    tw.Step(30);
    const DrawList& list = tw->GetDrawList();
    // One a frame, each living 0.09 s: six at a time.
    ASSERT_EQ(list.particles.size(), 6u);
    for (const ParticleDraw& particle : list.particles) {
        // Used as an upper bound: in its lifetime a particle can travel at most 3 * 0.09 = 0.27
        // from the emitter.
        EXPECT_NEAR(glm::distance(particle.position, glm::vec3(0, 2, 0)), 0.0f, 3 * 0.09f);
        EXPECT_FLOAT_EQ(particle.size, 0.2f);
        // Alpha falls with age but must stay above zero for as long as a particle is listed. One
        // that has faded out should be gone, not drawn invisibly.
        EXPECT_GT(particle.color.a, 0.0f);
        EXPECT_LE(particle.color.a, 1.0f);
    }

    auto& burst = ComponentAt<ParticleSystem>(tw.GetWorld(), "Burst");
    // Emit works on a system that is not playing. Ten more than the limit are asked for, so the
    // live count stops at the limit while the emitted count takes in the full request.
    burst.Emit(ParticleSystem::MaxParticles + 10);
    EXPECT_EQ(burst.LiveCount(), ParticleSystem::MaxParticles) << "the rest is counted, not shown";
    EXPECT_EQ(burst.EmittedCount(), ParticleSystem::MaxParticles + 10);
    ComponentAt<ParticleSystem>(tw.GetWorld(), "Spray").Stop();
    // Stop ends the emission and leaves living particles to run out. The 31 frames, a little over
    // half a second, have to outlast the particles of Burst too, not just the 0.09 s of Spray.
    tw.Step(31);
    EXPECT_TRUE(tw->GetDrawList().particles.empty()) << "every particle has lived its time";
}

TEST(DrawListParticlesTest, ABurstGoesOutEachTimeItStartsPlaying) {
    TestWorld tw({{"scenes/main.json", R"({"objects": [
        {"name": "Blast", "position": [0, 1, 0], "components": [{"class": "ParticleSystem", "Burst": 5}]}
    ]})"}});
    tw.Start();
    tw.Step();
    auto& blast = ComponentAt<ParticleSystem>(tw.GetWorld(), "Blast");
    EXPECT_EQ(blast.LiveCount(), 5);
    tw.Step();
    // The emitted count is a running total. It is used from here on because the live count would
    // also change as particles die.
    EXPECT_EQ(blast.EmittedCount(), 5) << "once, not every frame";
    blast.Play();
    tw.Step();
    EXPECT_EQ(blast.EmittedCount(), 5) << "already playing";
    // Play alone did nothing while the system was playing. After Stop it counts as a new start, so
    // the burst goes out again and the total becomes 5 + 5 = 10.
    blast.Stop();
    blast.Play();
    tw.Step();
    EXPECT_EQ(blast.EmittedCount(), 10);
}

TEST(DrawListBonesTest, ASkinnedRendererBringsItsBonesWorldPoses) {
    const Mesh box = Mesh::Box(glm::vec3(1));
    // The bone paths start at the renderer's parent: Body finds "Rig/Arm" although Rig is its
    // sibling under Model. The second path leads nowhere on purpose.
    Mesh::Add(Mesh("test_limbs", box.Vertices(), box.Indices(), {"Rig/Arm", "Rig/NoSuchBone"}));
    TestWorld tw({{"scenes/main.json", R"({"objects": [
        {"name": "Model", "position": [0, 0, 5], "rotation": [0, 90, 0], "children": [
            {"name": "Rig", "position": [0, 1, 0], "children": [{"name": "Arm", "position": [0.5, 0, 0]}]},
            {"name": "Body", "components": [{"class": "SkinnedMeshRenderer", "Mesh": "test_limbs"}]},
            {"name": "Rigid", "components": [{"class": "MeshRenderer", "Mesh": "test_limbs"}]}
        ]}
    ]})"}});
    tw.Start();
    tw.Step();
    const DrawList& list = tw->GetDrawList();
    ASSERT_EQ(list.meshes.size(), 2u);
    const MeshDraw& body = list.meshes[0];
    // The bone that cannot be found is counted as well. It keeps its slot, so the positions in the
    // list still match the mesh's own bone numbers.
    ASSERT_EQ(body.boneCount, 2u);
    // The model turns +x towards -z: the arm half a unit along its x sits at z = 4.5.
    EXPECT_TRUE(
        NearMatrix(list.bones[body.firstBone], glm::mat4(glm::vec4(0, 0, -1, 0), glm::vec4(0, 1, 0, 0),
                                                         glm::vec4(1, 0, 0, 0), glm::vec4(0, 1, 4.5f, 1))));
    EXPECT_TRUE(NearMatrix(list.bones[body.firstBone + 1], body.world))
        << "a bone not found stands at the renderer";
    // Rigid uses the same mesh with the same bone paths, so it is the kind of renderer that
    // decides, not the mesh.
    EXPECT_EQ(list.meshes[1].boneCount, 0u) << "a rigid renderer has no bones";

    SceneObject& arm = ObjectAt(tw.GetWorld(), "Model/Rig/Arm");
    arm.GetTransform().SetLocalPosition({0, 0.5f, 0});
    tw.Step();
    // Arm is now 0.5 above Rig, which is 1 above Model, so it stands at 1.5. Column 3 of the
    // matrix holds the translation.
    EXPECT_NEAR(tw->GetDrawList().bones[tw->GetDrawList().meshes[0].firstBone][3].y, 1.5f, 1e-5f)
        << "bones are read every frame";
}

TEST(DrawListKeptTest, KeptDrawsFollowEveryChangeThatReachesThem) {
    const Mesh box = Mesh::Box(glm::vec3(1));
    // Both skinned renderers of the scene share this mesh with its one bone, so their bones take
    // up neighbouring slots in the list.
    Mesh::Add(Mesh("test_arm", box.Vertices(), box.Indices(), {"Rig/Arm"}));
    struct Case {
        const char* what;
        // Applied once to a running world whose draws have already been kept for a frame.
        std::function<void(World&)> change;
        // The renderers drawn afterwards, in order.
        std::vector<std::string> drawn;
    };
    // The paths in the order of the scene, which is also the order of the draws until a renderer
    // is stopped and started.
    const std::vector<std::string> all = {"Top/Mid/Deep", "Loose", "Model/SkinA", "Model/SkinB", "Last"};
    const std::vector<Case> cases = {
        {"nothing", [](World&) {}, all},
        {"a grandparent moved",
         [](World& w) {
             ObjectAt(w, "Top").GetTransform().SetLocalPosition({4, 0, 1});
         },
         all},
        {"a parent turned",
         [](World& w) {
             ObjectAt(w, "Top/Mid").GetTransform().Rotate({0, 30, 0});
         },
         all},
        {"a new parent, local pose kept",
         [](World& w) { ObjectAt(w, "Loose").SetParent(&ObjectAt(w, "Top"), false); },
         {"Top/Mid/Deep", "Top/Loose", "Model/SkinA", "Model/SkinB", "Last"}},
        {"the first renderer stopped",
         [](World& w) { ComponentAt<MeshRenderer>(w, "Top/Mid/Deep").SetEnabled(false); },
         {"Loose", "Model/SkinA", "Model/SkinB", "Last"}},
        {"a renderer took a mesh that is not known",
         [](World& w) { ComponentAt<MeshRenderer>(w, "Loose").SetMesh("no_such_mesh"); },
         {"Top/Mid/Deep", "Model/SkinA", "Model/SkinB", "Last"}},
        {"a renderer took another mesh",
         [](World& w) { ComponentAt<MeshRenderer>(w, "Loose").SetMesh("capsule"); }, all},
        {"a material changed",
         [](World& w) {
             ComponentAt<MeshRenderer>(w, "Last").GetMaterial().SetColor(Color{0, 1, 1, 1});
         },
         all},
        {"a renderer stopped and started again: it is drawn last",
         [](World& w) {
             auto& loose = ComponentAt<MeshRenderer>(w, "Loose");
             // Stopping takes the renderer out of the order, and starting adds it at the end. The
             // final state equals the first, so comparing enabled flags alone would miss this
             // change.
             loose.SetEnabled(false);
             loose.SetEnabled(true);
         },
         {"Top/Mid/Deep", "Model/SkinA", "Model/SkinB", "Last", "Loose"}},
        {"a renderer started and stopped again before the next frame's draws",
         [](World& w) {
             auto& deep = ComponentAt<MeshRenderer>(w, "Top/Mid/Deep");
             // Off, on and off again within one frame: the short start in between must not leave
             // an entry behind that would then be drawn.
             deep.SetEnabled(false);
             deep.SetEnabled(true);
             deep.SetEnabled(false);
         },
         {"Loose", "Model/SkinA", "Model/SkinB", "Last"}},
        {"the first skinned renderer stopped",
         [](World& w) { ObjectAt(w, "Model/SkinA").SetActive(false); },
         {"Top/Mid/Deep", "Loose", "Model/SkinB", "Last"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case, so one change cannot hide or cause the effect of another.
        TestWorld tw({{"scenes/main.json", R"({"objects": [
            {"name": "Top", "position": [1, 0, 0], "children": [
                {"name": "Mid", "position": [0, 2, 0], "rotation": [0, 45, 0], "children": [
                    {"name": "Deep", "position": [0, 0, 3],
                     "components": [{"class": "MeshRenderer", "Mesh": "box"}]}]}]},
            {"name": "Loose", "position": [0, 1, 0], "components": [{"class": "MeshRenderer", "Mesh": "sphere"}]},
            {"name": "Model", "position": [0, 0, 5], "children": [
                {"name": "Rig", "children": [{"name": "Arm", "position": [0.5, 0, 0]}]},
                {"name": "SkinA", "components": [{"class": "SkinnedMeshRenderer", "Mesh": "test_arm"}]},
                {"name": "SkinB", "components": [{"class": "SkinnedMeshRenderer", "Mesh": "test_arm"}]}]},
            {"name": "Last", "position": [-2, 0, 0], "components": [{"class": "MeshRenderer", "Mesh": "quad"}]}
        ]})"}});
        tw.Start();
        // Last gets a material of its own before the frames that are kept. The material case then
        // changes one that is already in use, rather than making the renderer take a new one.
        ComponentAt<MeshRenderer>(tw.GetWorld(), "Last").GetMaterial().SetColor(Color{1, 0, 0, 1});
        // Two frames, so the draws have been carried over from one to the next before the change
        // arrives.
        tw.Step(2);
        c.change(tw.GetWorld());
        // The frame of the change, and one after it with nothing new.
        for (int frame = 0; frame < 2; ++frame) {
            // The first pass checks that the change came through, and the second that the
            // refreshed draws are kept correctly when nothing else happens.
            tw.Step();
            const DrawList& list = tw->GetDrawList();
            // Stops the test on a wrong count, because the loop below indexes the draws by the
            // expected names.
            ASSERT_EQ(list.meshes.size(), c.drawn.size());
            // The running start of the next draw's bones. With both skinned renderers drawn, SkinA
            // starts at 0 and SkinB at 1. Once SkinA stops, SkinB has to move down to 0 although
            // nothing about it changed.
            std::uint32_t bones = 0;
            for (std::size_t i = 0; i < c.drawn.size(); ++i) {
                SCOPED_TRACE(c.drawn[i]);
                const auto& renderer = ComponentAt<MeshRenderer>(tw.GetWorld(), c.drawn[i]);
                const MeshDraw& draw = list.meshes[i];
                EXPECT_EQ(draw.mesh, renderer.GetMesh());
                // The expected values are read from the live renderer, so the kept draw is
                // compared with what a fresh collection would give.
                EXPECT_TRUE(NearMatrix(draw.world, renderer.GetTransform().LocalToWorld()));
                const Material* material = renderer.GetDrawnMaterial();
                EXPECT_EQ(draw.material, material);
                // Without a material the draw falls back to a default-constructed Color.
                EXPECT_EQ(draw.color, material ? material->GetColor() : Color{});
                // This holds for rigid draws too: they have no bones, but their start equals the
                // current offset.
                EXPECT_EQ(draw.firstBone, bones);
                EXPECT_EQ(draw.boneCount, renderer.Bones().size());
                bones += draw.boneCount;
            }
            // The total must match as well, or bones of a stopped renderer could linger at the end
            // of the list.
            EXPECT_EQ(list.bones.size(), bones);
        }
    }
}

}  // namespace
}  // namespace holdout::test
