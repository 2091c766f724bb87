/*
 * Checks an explosive barrel in the zombie arena, from the glow of a hit to the blast that kills
 * it. Damage goes in through the barrel's ShootableParent, whose events call Damage and Dead on
 * the ExplosiveBarrel. Death hides the body and switches on the explosion, a trigger sphere that
 * hurts the zombies it reaches. The fixture starts the arena once per test, and the tests then
 * step frames and read the results.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/enemies/EnemiesManager.h"
#include "game/enemies/ExplosiveBarrel.h"
#include "game/enemies/ShootableParent.h"
#include "game/enemies/Zombie.h"
#include "game/flow/GameManager.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PersistentStore.h"
#include "tests/game/enemies/ZombieArena.h"
#include "tests/support/Probe.h"

namespace holdout {
namespace {

using test::ComponentAt;

// A barrel at (0, 0, 6) whose explosion reaches 3 units, in the zombie arena.
test::TestWorld::Files BarrelFiles() {
    // The fragment begins with a comma because it continues the arena's object list. Body and
    // Explosion are separate children, so hiding the body does not hide the blast, which starts
    // inactive.
    test::TestWorld::Files files = test::ZombieArenaFiles(R"(,
        {"name": "Barrel", "position": [0, 0, 6], "layer": 6, "components": [
            {"class": "CapsuleCollider", "Center": [0, 0.5, 0], "Radius": 0.4, "Height": 1},
            {"class": "ShootableParent", "Lifespan": 10,
             "OnDamageEvent": [{"target": "Barrel", "class": "ExplosiveBarrel", "method": "Damage"}],
             "OnDeadEvent": [{"target": "Barrel", "class": "ExplosiveBarrel", "method": "Dead"}]},
            {"class": "ExplosiveBarrel", "Barrel": "Barrel/Body", "Explosion": "Barrel/Explosion"}],
         "children": [
            {"name": "Body", "components": [{"class": "MeshRenderer", "Materials": ["BarrelPaint"]}]},
            {"name": "Explosion", "tag": "Explosion", "active": false, "position": [0, 0.5, 0], "components": [
                {"class": "SphereCollider", "IsTrigger": true, "Radius": 3}, {"class": "ExplosionCollider"}]}
         ]})");
    files["assets/BarrelPaint.json"] =
        R"({"class": "Material", "ColorNames": ["_EmissionColor"], "Colors": [[0, 0, 0]], "FloatNames": ["_OutlineSize"], "Floats": [0]})";
    return files;
}

class ExplosiveBarrelTest : public ::testing::Test {
protected:
    // The store is installed before the arena starts, and the components are looked up after
    // Start, once the scene is loaded.
    ExplosiveBarrelTest() : arena(BarrelFiles()) {
        PersistentStore::Install(&store);
        arena.Start();
        // Far more than the three zombies a test spawns, so their deaths cannot bring the count to
        // zero.
        EnemiesManager::Instance()->SetEnemies(100);
        barrel = &ComponentAt<ExplosiveBarrel>(arena.GetWorld(), "Barrel");
        life = &ComponentAt<ShootableParent>(arena.GetWorld(), "Barrel");
    }
    ~ExplosiveBarrelTest() override { PersistentStore::Install(nullptr); }

    Zombie& Spawn(glm::vec3 position, float lifespan) {
        // The quaternion takes w first, so this is the identity: no rotation.
        SceneObject& copy =
            arena->Instantiate(arena.GetContent().GetTemplate("Zombie"), position, glm::quat(1, 0, 0, 0));
        Zombie& zombie = *copy.GetComponent<Zombie>();
        zombie.SetLifeSpan(lifespan);
        return zombie;
    }
    Material& Paint() { return barrel->Barrel->GetMaterial(); }

    MemoryStore store;
    test::TestWorld arena;
    ExplosiveBarrel* barrel = nullptr;
    ShootableParent* life = nullptr;
};

TEST_F(ExplosiveBarrelTest, GlowsWhenHitAndPulsesItsOutline) {
    const int emission = Material::PropertyId("_EmissionColor");
    const int outline = Material::PropertyId("_OutlineSize");
    arena.Step(3);
    // The asset starts with black emission, so the 0.01 was written by the barrel itself.
    EXPECT_FLOAT_EQ(Paint().GetColor(emission).r, 0.01f);
    for (int hit = 0; hit < 2; ++hit) {
        // The flash is there before any frame runs, since the damage event is called within
        // TakeDamage. One frame then takes off 10/60, from 0.7 to about 0.533, and the second hit
        // returns to 0.7 instead of adding to the rest.
        life->TakeDamage(1.0f);
        EXPECT_FLOAT_EQ(Paint().GetColor(emission).r, 0.7f) << "each hit flashes again";
        arena.Step();
        EXPECT_FLOAT_EQ(barrel->GetEmission(), 0.7f - 10.0f / 60.0f);
    }
    EXPECT_FLOAT_EQ(Paint().GetColor(emission).a, 1.0f);
    // The outline swings between 0 and 30. One full swing takes about 63 frames (2 pi / 0.1), so
    // 70 frames cover all of it.
    for (int frame = 0; frame < 70; ++frame) {
        arena.Step();
        const double expected =
            (std::sin(0.1 * static_cast<double>(arena->GetTime().frameCount)) * 0.5 + 0.5) * 30.0;
        ASSERT_NEAR(Paint().GetFloat(outline), expected, 1e-4);
    }
}

TEST_F(ExplosiveBarrelTest, ItsExplosionHurtsTheZombiesItReachesAndIsGoneASecondLater) {
    // The blast reaches 3 units from z = 6: the first two zombies stand 1 unit from the barrel,
    // the third 6 units away.
    Zombie& near = Spawn({1.0f, 0.0f, 6.0f}, 50.0f);
    Zombie& tough = Spawn({-1.0f, 0.0f, 6.0f}, 60.0f);
    Zombie& far = Spawn({0.0f, 0.0f, 12.0f}, 50.0f);
    arena.Step(2);

    life->TakeDamage(10.0f);
    EXPECT_FALSE(barrel->Barrel->Object().IsActiveSelf()) << "the body vanishes";
    // A handle, not a pointer, because the test asks after the explosion when it has already been
    // destroyed.
    const Handle<SceneObject> explosion(barrel->Explosion.Get());
    ASSERT_TRUE(explosion->IsActiveSelf());
    arena.Step(2);
    EXPECT_TRUE(near.IsDead()) << "50 life or less: an explosion death";
    EXPECT_FALSE(tough.IsDead());
    // The blow takes 50, which leaves 10 of 60. A second blow would kill this zombie, so the last
    // check shows that staying in the blast does not hurt again.
    EXPECT_FLOAT_EQ(tough.ShootableSelf->GetLifeRatio(), 10.0f / 60.0f);
    EXPECT_FALSE(far.IsDead()) << "out of reach";

    // Brings the total to 59 frames since the blast, just short of a second; the next two steps
    // pass it.
    arena.Step(57);
    EXPECT_TRUE(explosion.IsAlive());
    arena.Step(2);
    EXPECT_FALSE(explosion.IsAlive());
    EXPECT_FALSE(tough.IsDead()) << "one entry, one blow";
}

}  // namespace
}  // namespace holdout
