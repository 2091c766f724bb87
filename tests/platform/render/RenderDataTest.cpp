// Render data: every renderer changes its own copies of shared materials, property names resolve to ids,
// bad material data is refused, and particle systems count what they emit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Skybox.h"
#include "platform/scene/Content.h"
#include "platform/scene/LoadError.h"
#include "tests/support/TestWorld.h"

namespace holdout::test {
namespace {

// Small JSON materials and scenes are loaded through a TestWorld, and what the loaded objects hold
// is compared with the literals in that JSON. PropertyId turns a property name into an int id,
// which the getters and setters take. A write through GetMaterial must show on that renderer or
// skybox and not in the shared asset. The tests that use a scene call Start before they look up
// objects and components.
constexpr Color Red{1, 0, 0, 1};
constexpr Color White{1, 1, 1, 1};

TEST(RenderDataTest, EachRendererChangesItsOwnCopyOfASharedMaterial) {
    TestWorld tw({
        {"assets/Skin.json",
         R"({"class": "Material", "Shader": "Zombie", "ColorNames": ["_Color", "_EmissionColor"],
                                 "Colors": [[1, 0, 0], [0, 0, 0]],
                                 "FloatNames": ["_OutlineSize"], "Floats": [4]})"},
        {"assets/Eyes.json", R"({"class": "Material"})"},
        {"scenes/main.json", R"({"objects": [
            {"name": "A",
             "components": [{"class": "MeshRenderer", "Materials": ["Skin", "Eyes"], "Mesh": "Body"}]},
            {"name": "B", "components": [{"class": "SkinnedMeshRenderer", "Materials": ["Skin"]}]},
            {"name": "Bare", "components": [{"class": "Renderer"}]},
            {"name": "Sky", "components": [{"class": "Skybox", "Material": "Skin"}]}
        ]})"},
    });
    tw.Start();
    const int emission = Material::PropertyId("_EmissionColor");
    const int outline = Material::PropertyId("_OutlineSize");
    EXPECT_EQ(Material::PropertyId("_EmissionColor"), emission);
    Renderer& a = *tw->FindObject("A")->GetComponent<Renderer>();
    Renderer& b = *tw->FindObject("B")->GetComponent<Renderer>();
    const Material& shared = *a.GetSharedMaterial();

    Material& own = a.GetMaterial();
    EXPECT_EQ(&a.GetMaterial(), &own) << "made once";
    // GetColor without an id reads _Color here. The JSON gives three numbers, [1, 0, 0], so
    // equality with Red also shows that alpha was filled in as 1.
    EXPECT_EQ(own.GetColor(), Red);
    EXPECT_EQ(own.GetFloat(outline), 4.0f);
    own.SetColor(emission, White);
    own.SetFloat(outline, 30.0f);
    EXPECT_EQ(own.GetColor(emission), White);
    EXPECT_EQ(shared.GetColor(emission), (Color{0, 0, 0, 1}));
    EXPECT_EQ(shared.GetFloat(outline), 4.0f);
    // B makes its copy after A has turned its emission white, so black here shows that the copy
    // came from the asset, not from A.
    EXPECT_EQ(b.GetMaterial().GetColor(emission), (Color{0, 0, 0, 1}));

    // All materials in order; a property the material lacks reads white (or 0) and is added when set.
    ASSERT_EQ(a.GetMaterials().size(), 2u);
    Material& eyes = a.GetMaterials()[1];
    EXPECT_FALSE(eyes.HasColor(emission));
    EXPECT_EQ(eyes.GetColor(emission), White);
    EXPECT_EQ(eyes.GetFloat(outline), 0.0f);
    eyes.SetColor(emission, Red);
    EXPECT_EQ(eyes.GetColor(emission), Red);

    Renderer& bare = *tw->FindObject("Bare")->GetComponent<Renderer>();
    EXPECT_EQ(bare.GetSharedMaterial(), nullptr);
    // With no materials in the scene data the shared pointer is null, yet GetMaterial still gives
    // one that can be written and keeps its value between calls.
    bare.GetMaterial().SetColor(Red);
    EXPECT_EQ(bare.GetMaterial().GetColor(), Red);

    Skybox& sky = *Skybox::Current(tw.GetWorld());
    // The skybox uses Skin too, so a property added to its copy must not turn up in the asset,
    // hence the HasFloat check below.
    sky.GetMaterial().SetFloat(Material::PropertyId("_Rotation"), 90.0f);
    EXPECT_EQ(sky.GetMaterial().GetFloat(Material::PropertyId("_Rotation")), 90.0f);
    EXPECT_FALSE(shared.HasFloat(Material::PropertyId("_Rotation")));
}

// More properties than a material holds in place: loaded, copied, added to, assigned and moved, every
// material keeps its own values.
TEST(RenderDataTest, MaterialsWithManyPropertiesKeepTheirOwnValues) {
    TestWorld tw({{"assets/Many.json", R"({"class": "Material", "ColorNames": ["_A", "_B", "_C", "_D"],
        "Colors": [[1, 0, 0], [0, 1, 0], [0, 0, 1], [1, 1, 0]], "FloatNames": ["_E", "_F", "_G"],
        "Floats": [1, 2, 3]})"}});
    const auto& shared = dynamic_cast<const Material&>(tw.GetContent().GetAsset("Many"));
    std::vector<int> colors;
    for (const char* name : {"_A", "_B", "_C", "_D"}) colors.push_back(Material::PropertyId(name));
    std::vector<int> floats;
    for (const char* name : {"_E", "_F", "_G"}) floats.push_back(Material::PropertyId(name));
    const std::vector<Color> values = {Red, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
    // Float values follow the index: _E is 1, _F is 2 and _G is 3.
    auto expectShared = [&](const Material& material) {
        for (std::size_t i = 0; i < colors.size(); ++i) EXPECT_EQ(material.GetColor(colors[i]), values[i]);
        for (std::size_t i = 0; i < floats.size(); ++i)
            EXPECT_EQ(material.GetFloat(floats[i]), static_cast<float>(i + 1));
    };
    expectShared(shared);

    Material copy = shared;
    expectShared(copy);
    // Equal contents do not mean equal stamps: a copy gets its own, and so does the target of the
    // assignment below.
    EXPECT_NE(copy.Stamp(), shared.Stamp());
    const int extra = Material::PropertyId("_H");
    // One existing colour is replaced and a new id is added as both colour and float. The two
    // kinds are kept apart, so _H reads Red and 9.
    copy.SetColor(colors[3], White);
    copy.SetColor(extra, Red);
    copy.SetFloat(extra, 9.0f);
    EXPECT_EQ(copy.GetColor(colors[3]), White);
    EXPECT_EQ(copy.GetColor(extra), Red);
    EXPECT_EQ(copy.GetFloat(extra), 9.0f);
    EXPECT_EQ(copy.GetFloat(floats[2]), 3.0f);
    expectShared(shared);
    EXPECT_FALSE(shared.HasColor(extra));
    EXPECT_FALSE(shared.HasFloat(extra));

    Material assigned;
    // Gives the target a value first, so the assignment has to replace contents, not just fill an
    // empty material.
    assigned.SetColor(Red);
    assigned = copy;
    EXPECT_EQ(assigned.GetColor(extra), Red);
    EXPECT_EQ(assigned.GetFloat(extra), 9.0f);
    EXPECT_NE(assigned.Stamp(), copy.Stamp());
    Material moved = std::move(assigned);
    EXPECT_EQ(moved.GetColor(colors[3]), White);
    EXPECT_EQ(moved.GetFloat(floats[0]), 1.0f);
    // Goes from five colours and four floats back to four and three, so a leftover _H would show
    // here.
    moved = shared;
    expectShared(moved);
    EXPECT_FALSE(moved.HasColor(extra));

    // Properties added one at a time, past what fits in place: every value set so far still reads back.
    Material grown;
    // The first three rounds add a colour and a float, the fourth a colour alone. With count 2, _B
    // and _F = 2 are set, then _A and _B are read back. The floats are checked after the loop by
    // expectShared.
    for (std::size_t count = 1; count <= colors.size(); ++count) {
        grown.SetColor(colors[count - 1], values[count - 1]);
        if (count <= floats.size()) grown.SetFloat(floats[count - 1], static_cast<float>(count));
        for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(grown.GetColor(colors[i]), values[i]) << count;
    }
    expectShared(grown);
    expectShared(Material(grown));
}

TEST(RenderDataTest, BadMaterialDataIsReportedAtTheList) {
    struct Case {
        const char* asset;
        const char* message;
    };
    // Names and values pair up by position, so unequal lengths are refused, even one name against
    // an empty list. A repeated name is reported at its second occurrence, index 1 counted from 0.
    const std::vector<Case> cases = {
        {R"({"class": "Material", "ColorNames": ["_Color"], "Colors": []})",
         "assets/M.json: /Colors: expected as many values as ColorNames has names (1), got 0"},
        {R"({"class": "Material", "FloatNames": ["_A", "_B"], "Floats": [1]})",
         "assets/M.json: /Floats: expected as many values as FloatNames has names (2), got 1"},
        {R"({"class": "Material", "FloatNames": ["_A", "_A"], "Floats": [1, 2]})",
         "assets/M.json: /FloatNames/1: the property \"_A\" is given twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asset);
        // Built outside the try, so the expected error has to come from LoadAll; one from the
        // constructor would fail the test.
        TestWorld tw({{"assets/M.json", c.asset}});
        try {
            tw.GetContent().LoadAll();
            ADD_FAILURE() << "loaded";
        } catch (const LoadError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

TEST(RenderDataTest, ParticleSystemCountsWhatItEmits) {
    TestWorld tw({{"scenes/main.json", R"({"objects": [
        {"name": "Smoke", "components": [{"class": "ParticleSystem", "PlayOnAwake": false}]},
        {"name": "Blood", "components": [{"class": "ParticleSystem"}]}
    ]})"}});
    tw.Start();
    ParticleSystem& smoke = *tw->FindObject("Smoke")->GetComponent<ParticleSystem>();
    EXPECT_FALSE(smoke.IsPlaying());
    EXPECT_TRUE(tw->FindObject("Blood")->GetComponent<ParticleSystem>()->IsPlaying());
    // Adds 1 + 1 + 5 = 7: zero and negative counts leave the total alone, where a plain sum would
    // give 5. Emitting counts even while the system is not playing.
    for (const int count : {1, 1, 0, -2, 5}) smoke.Emit(count);
    EXPECT_EQ(smoke.EmittedCount(), 7);
    smoke.Play();
    EXPECT_TRUE(smoke.IsPlaying());
    smoke.Stop();
    EXPECT_FALSE(smoke.IsPlaying());
    // Neither Play nor Stop resets the total.
    EXPECT_EQ(smoke.EmittedCount(), 7);
}

}  // namespace
}  // namespace holdout::test
