/*
 * Checks how a ZombieSkin settles on its visible parts and glows when hit, and how animation
 * events and trigger volumes reach a zombie. The skin test builds a scene with two looks under
 * twelve seeds and reads the emission colour back from the materials. The relay tests use a
 * fixture that puts one zombie almost on the attack place and starts the level, so that a few
 * frames bring it to its attack; from there clips and collisions do the work as frames are
 * stepped. Player and zombie life are read back as amounts, to compare with the damage dealt.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/enemies/EnemiesManager.h"
#include "game/enemies/ShootableParent.h"
#include "game/enemies/Zombie.h"
#include "game/enemies/ZombieSkin.h"
#include "game/enemies/ZombieTarget.h"
#include "game/flow/GameManager.h"
#include "game/player/Player.h"
#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PersistentStore.h"
#include "tests/game/enemies/ZombieArena.h"
#include "tests/support/Probe.h"

namespace holdout {
namespace {

using test::ComponentAt;

// Two slots share one material, so the test can tell a glow on every slot from a glow on the first
// alone.
std::string Part(const std::string& name) {
    return R"({"name": ")" + name +
           R"(", "components": [{"class": "SkinnedMeshRenderer", "Materials": ["Skin", "Skin"]}]})";
}

// Two zombie looks side by side: "Far" 40 units from the origin, "Near" 10 units.
std::string SkinObject(const std::string& name, float x) {
    // The part paths start with the object's own name, which keeps the references of Far and Near
    // apart although their children have the same names.
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + R"(, 0, 0], "components": [
        {"class": "ZombieSkin", "Bodies": [")" +
           name + "/B0\", \"" + name + "/B1\", \"" + name + R"(/B2"],
         "Heads": [")" +
           name + "/H0\", \"" + name + "/H1\", \"" + name + R"(/H2"],
         "Legs": [")" +
           name + "/L0\", \"" + name + R"(/L1"]}],
        "children": [)" +
           Part("B0") + "," + Part("B1") + "," + Part("B2") + "," + Part("H0") + "," + Part("H1") + "," +
           Part("H2") + "," + Part("L0") + "," + Part("L1") + "]}";
}

// The asset's emission is 0, unlike the resting glow of 0.01 and the glows after a hit, so a write
// to the shared asset would be seen.
test::TestWorld::Files SkinFiles() {
    return {{"assets/Skin.json",
             R"({"class": "Material", "ColorNames": ["_EmissionColor"], "Colors": [[0, 0, 0]]})"},
            {"scenes/main.json",
             R"({"objects": [)" + SkinObject("Far", 40.0f) + "," + SkinObject("Near", 10.0f) + "]}"}};
}

// The const is cast away just to call GetMaterials; nothing is written. The red channel stands for
// the whole colour.
float Glow(const SkinnedMeshRenderer* renderer, std::size_t material) {
    return const_cast<SkinnedMeshRenderer*>(renderer)
        ->GetMaterials()[material]
        .GetColor(Material::PropertyId("_EmissionColor"))
        .r;
}

TEST(ZombieSkinTest, KeepsOnePartOfEachKindAndGlowsByDistanceWhenHit) {
    std::set<std::string> bodiesSeen;
    // Which parts stay depends on the seed. Twelve fixed seeds give each of the three bodies a
    // chance to come up, and give the same result on every run.
    for (int seed = 0; seed < 12; ++seed) {
        SCOPED_TRACE(seed);
        test::RegisterAllClasses();
        test::TestWorld world(SkinFiles(), WorldSettings{.seed = seed});
        world.Start();
        world.Step();
        ZombieSkin& skin = ComponentAt<ZombieSkin>(world.GetWorld(), "Far");
        for (const auto* parts : {&skin.Bodies, &skin.Heads, &skin.Legs}) {
            int active = 0;
            for (const auto& part : *parts) active += part->IsActiveSelf() ? 1 : 0;
            EXPECT_EQ(active, 1);
        }
        for (const auto& body : skin.Bodies) {
            if (!body->IsActiveSelf()) continue;
            // BodyMR has to be the renderer of the body that stayed active, or the glow would go
            // to a hidden part.
            EXPECT_EQ(skin.BodyMR.Get(), body->GetComponent<SkinnedMeshRenderer>());
            bodiesSeen.insert(body->GetName());
        }
        // An assertion, because the lines below dereference both renderers.
        ASSERT_TRUE(skin.HeadMR && skin.LegsMR);
        // The glow is checked under seed 0 alone; the other seeds serve the choice of parts.
        if (seed > 0) continue;

        ZombieSkin& near = ComponentAt<ZombieSkin>(world.GetWorld(), "Near");
        EXPECT_FLOAT_EQ(Glow(skin.BodyMR.Get(), 0), 0.01f) << "at rest";
        skin.Hightlight();
        near.Hightlight();
        EXPECT_FLOAT_EQ(skin.GetEmission(), 0.8f) << "capped far away";
        EXPECT_FLOAT_EQ(near.GetEmission(), 0.3f);
        for (const SkinnedMeshRenderer* renderer : {skin.BodyMR.Get(), skin.HeadMR.Get(), skin.LegsMR.Get()})
            for (std::size_t m = 0; m < 2; ++m) EXPECT_FLOAT_EQ(Glow(renderer, m), 0.8f) << "every material";
        EXPECT_FLOAT_EQ(Glow(near.BodyMR.Get(), 0), 0.3f) << "each zombie glows on its own copies";
        // The hits must leave the loaded asset at 0, or a hit on one zombie would light up others
        // that use the same material.
        EXPECT_EQ(static_cast<const Material&>(world.GetContent().GetAsset("Skin"))
                      .GetColor(Material::PropertyId("_EmissionColor"))
                      .r,
                  0.0f);

        world.Step();
        // The glow fades by 10 a second, so one frame at 60 a second takes off about 0.167 and
        // leaves 0.633.
        EXPECT_FLOAT_EQ(skin.GetEmission(), 0.8f - 10.0f / 60.0f);
        // Five frames in all take off 0.833, more than the 0.8 there was. The value falls below
        // rest for one frame and the next one sets it back to 0.01.
        world.Step(4);
        EXPECT_LT(skin.GetEmission(), 0.01f) << "one frame below rest";
        world.Step();
        EXPECT_FLOAT_EQ(skin.GetEmission(), 0.01f);
        EXPECT_FLOAT_EQ(Glow(skin.LegsMR.Get(), 1), 0.01f);
    }
    EXPECT_EQ(bodiesSeen.size(), 3u) << "every body comes up";
}

class ZombieRelayTest : public ::testing::Test {
protected:
    // Blast and Crate have the same centre and radius, around the attack place, and differ in
    // their tag, so the tag alone decides the outcome. Both start inactive, so a test chooses the
    // moment of entry.
    ZombieRelayTest()
        : arena(test::ZombieArenaFiles(R"(,
        {"name": "Blast", "tag": "Explosion", "active": false, "position": [0, 1, 3],
         "components": [{"class": "SphereCollider", "IsTrigger": true, "Radius": 2}]},
        {"name": "Crate", "tag": "Untagged", "active": false, "position": [0, 1, 3],
         "components": [{"class": "SphereCollider", "IsTrigger": true, "Radius": 2}]})")) {
        PersistentStore::Install(&store);
        arena.Start();
        // With 100 enemies to kill, the death of this one does not win the level.
        EnemiesManager::Instance()->SetEnemies(100);
        // Just 0.1 units from the attack place P0 at z = 3, so the walk is over almost at once.
        SceneObject& copy = arena->Instantiate(arena.GetContent().GetTemplate("Zombie"),
                                               glm::vec3(0, 0, 3.1f), glm::quat(1, 0, 0, 0));
        zombie = copy.GetComponent<Zombie>();
        // Enough for two blasts of 50 to leave 10, and for a third to kill.
        zombie->SetLifeSpan(110.0f);
        GameManager::Instance()->StartLevel();
    }
    // The store is a member of the fixture, so the installed pointer is cleared before the member
    // is destroyed.
    ~ZombieRelayTest() override { PersistentStore::Install(nullptr); }

    float PlayerLife() const {
        const ShootableParent& life = *Player::Instance()->Object().GetComponent<ShootableParent>();
        return life.GetLifeRatio() * life.Lifespan;
    }
    std::string Clip() const { return std::string(zombie->Anim->GetCurrentClipName(0)); }
    float ZombieLife() const {
        return zombie->ShootableSelf->GetLifeRatio() * zombie->ShootableSelf->Lifespan;
    }

    // Declared before the arena so that it is destroyed after it.
    MemoryStore store;
    test::TestWorld arena;
    Zombie* zombie = nullptr;
};

TEST_F(ZombieRelayTest, AttackClipsStrikeThePlayerAndTheHitClipResumesTheAttack) {
    for (int frame = 0; frame < 60 && Clip() != "Attack"; ++frame) arena.Step();
    ASSERT_EQ(Clip(), "Attack");
    // The clip has just begun and its Attack event lies 0.5 s in, so no strike has landed yet.
    EXPECT_EQ(PlayerLife(), 100.0f);
    // Sixty frames cover one loop of 1 s and so one Attack event: 100 less a DamagePerAttack of 4
    // is 96.
    arena.Step(60);
    EXPECT_EQ(PlayerLife(), 96.0f) << "one strike a loop of the attack clip";

    zombie->ShootableSelf->TakeDamage(1.0f);
    arena.Step();
    EXPECT_EQ(Clip(), "Hit");
    // The hit clip lasts 0.2 s, or 12 frames; the extra frame lets the event at its end take
    // effect.
    arena.Step(13);
    EXPECT_EQ(Clip(), "Attack") << "the end of the hit clip resumes the attack";
}

TEST_F(ZombieRelayTest, ExplosionVolumesTakeFiftyLifeAtEachEntry) {
    arena.Step(5);
    SceneObject& blast = test::ObjectAt(arena.GetWorld(), "Blast");
    SceneObject& crate = test::ObjectAt(arena.GetWorld(), "Crate");
    crate.SetActive(true);
    arena.Step(2);
    EXPECT_EQ(ZombieLife(), 110.0f) << "a volume with another tag does nothing";

    blast.SetActive(true);
    arena.Step(2);
    EXPECT_EQ(ZombieLife(), 60.0f);
    arena.Step(10);
    EXPECT_EQ(ZombieLife(), 60.0f) << "once per entry, not per frame";

    // A step passes with the volume switched off, so that switching it on again counts as a new
    // entry.
    blast.SetActive(false);
    arena.Step();
    blast.SetActive(true);
    arena.Step(2);
    EXPECT_EQ(ZombieLife(), 10.0f) << "each entry again";
    blast.SetActive(false);
    arena.Step();
    blast.SetActive(true);
    arena.Step(2);
    EXPECT_TRUE(zombie->IsDead());
    EXPECT_EQ(Clip(), "Death") << "an explosion death";
    // The blast's centre is at height 1 and the zombie stands at 0, so facing it tilts the forward
    // axis upwards.
    EXPECT_GT(glm::dot(zombie->GetTransform().Forward(), glm::vec3(0, 1, 0)), 0.0f)
        << "turned to the blast above it";
}

}  // namespace
}  // namespace holdout
