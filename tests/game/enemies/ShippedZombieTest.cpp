// The shipped zombie, barrel and explosion with the shipped player rig in a bare level: what the zombie's
// logic expects of its template and controller, and one fight.

#include <gtest/gtest.h>

#include <string>

#include "game/enemies/EnemiesManager.h"
#include "game/enemies/ExplosiveBarrel.h"
#include "game/enemies/ShootableParent.h"
#include "game/enemies/Zombie.h"
#include "game/enemies/ZombieAnimationTrigger.h"
#include "game/enemies/ZombieSkin.h"
#include "game/enemies/ZombieTarget.h"
#include "game/flow/GameManager.h"
#include "game/player/Player.h"
#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "tests/game/player/RigFixture.h"
#include "tests/support/ShippedFiles.h"
#include "tests/support/TestWorld.h"

namespace holdout {
namespace {

// Takes the shipped templates and assets as they are and supplies just the build list and a bare
// scene, so a change to the shipped zombie, barrel or rig shows up here. Of the two places one is
// for attacking; the fight expects it to be P0.
test::TestWorld::Files ShippedFiles() {
    test::TestWorld::Files files = test::ShippedTemplatesAndAssets();
    files["build.json"] = R"({"scenes": ["scenes/main.json"]})";
    files["scenes/main.json"] = R"({"objects": [
        {"name": "Game", "components": [{"class": "GameManager"}, {"class": "HapticPresets"}, {"class": "EnemiesManager"}]},
        {"name": "Targets", "components": [{"class": "ZombieTargets", "AttackingPositions": 1, "TargetsContainer": "Places"}]},
        {"name": "Places", "children": [
            {"name": "P0", "position": [0, 0, 4], "components": [{"class": "ZombieTarget"}]},
            {"name": "P1", "position": [2, 0, 4], "components": [{"class": "ZombieTarget"}]}]},
        {"template": "Barrel", "position": [6, 0, 10]},
        {"template": "PlayerRig"}]})";
    return files;
}

// The world is started in the constructor, so tests can spawn at once. The count of 100 is far
// above the zombies spawned here, so their deaths do not bring it to zero and win the level.
class ShippedZombieTest : public test::RigTest {
protected:
    ShippedZombieTest() : tw(ShippedFiles()) {
        tw.Start();
        EnemiesManager::Instance()->SetEnemies(100);
    }

    // Sets the life after creation, so the tests do not depend on the life stored in the template.
    Zombie& Spawn(glm::vec3 position, float life) {
        SceneObject& copy =
            tw->Instantiate(tw.GetContent().GetTemplate("Zombie"), position, glm::quat(1, 0, 0, 0));
        Zombie& zombie = *copy.GetComponent<Zombie>();
        zombie.SetLifeSpan(life);
        return zombie;
    }
    // Reads layer 0. The tests mostly compare the first letter, so the shipped clips may be
    // renamed as long as the initial keeps its meaning.
    static std::string Clip(const Zombie& zombie) { return std::string(zombie.Anim->GetCurrentClipName(0)); }

    test::TestWorld tw;
};

TEST_F(ShippedZombieTest, TemplateAndControllerOfferWhatTheZombieReads) {
    Zombie& zombie = Spawn({0, 0, 9}, 10.0f);
    tw.Step();
    const ZombieSkin& skin = *zombie.Object().GetComponent<ZombieSkin>();
    // These are lower bounds: more variants may be added to the template without touching the
    // test.
    EXPECT_GE(skin.Bodies.size(), 3u);
    EXPECT_GE(skin.Heads.size(), 3u);
    EXPECT_GE(skin.Legs.size(), 2u);
    const int emission = Material::PropertyId("_EmissionColor");
    for (const auto* parts : {&skin.Bodies, &skin.Heads, &skin.Legs}) {
        for (const auto& part : *parts) {
            SkinnedMeshRenderer* renderer = part->GetComponent<SkinnedMeshRenderer>();
            ASSERT_NE(renderer, nullptr) << part->GetName();
            for (const Material& material : renderer->GetMaterials())
                EXPECT_TRUE(material.HasColor(emission)) << part->GetName();
        }
    }

    // The layer, tag, collider and life all have to sit on this one model object, so that whatever
    // hits the collider finds the zombie's life beside it.
    const SceneObject& model = *zombie.RootCharacter;
    EXPECT_EQ(model.GetLayer(), 6);
    EXPECT_EQ(model.GetTagName(), "Zombie");
    ASSERT_NE(model.GetComponent<CapsuleCollider>(), nullptr);
    EXPECT_EQ(zombie.ShootableSelf.Get(), model.GetComponent<ShootableParent>())
        << "the aim finds the life it hits";
    const ZombieAnimationTrigger& relay = *model.GetComponent<ZombieAnimationTrigger>();
    // Compared by address: the relay of the copy must point at the copy's own zombie, not at the
    // one in the template.
    EXPECT_EQ(relay.ZombieObject.Get(), &zombie);
    EXPECT_EQ(relay.ZombieShootable.Get(), zombie.ShootableSelf.Get());

    const AnimatorController& controller = *zombie.Anim->GetController();
    for (const char* trigger : {"Walk2", "Walk5", "Attack1", "Attack2", "Idle", "Hit", "Death1", "Death2",
                                "Death3", "DeathExplosion1", "DeathExplosion2"}) {
        const int id = controller.ParameterId(trigger);
        // An unknown name gives a negative id, so the test stops here before using it as an index.
        ASSERT_GE(id, 0) << trigger;
        EXPECT_EQ(controller.Parameters()[static_cast<std::size_t>(id)].type, ParameterType::Trigger)
            << trigger;
    }
    ASSERT_GE(controller.ParameterId("Offset"), 0);
    EXPECT_EQ(controller.Parameters()[static_cast<std::size_t>(controller.ParameterId("Offset"))].type,
              ParameterType::Float);

    // Each trigger's state plays a clip of the kind its name says.
    struct Kind {
        const char* state;
        char initial;
        const char* event;  // the event the clip must call, or nullptr
    };
    // Idle is among the triggers above but has no row, so its clip is left unchecked.
    const Kind kinds[] = {
        {"Walk2", 'W', nullptr},           {"Walk5", 'W', nullptr},
        {"Attack1", 'A', "Attack"},        {"Attack2", 'A', "Attack"},
        {"Hit", 'H', "HitAnimationDone"},  {"Death1", 'D', nullptr},
        {"Death2", 'D', nullptr},          {"Death3", 'D', nullptr},
        {"DeathExplosion1", 'D', nullptr}, {"DeathExplosion2", 'D', nullptr},
    };
    const AnimatorLayer& base = controller.Layers().front();
    int walksAndDeaths = 0;
    for (const AnimationClip& clip : controller.Clips()) {
        walksAndDeaths += (clip.name.front() == 'W' || clip.name.front() == 'D') ? 1 : 0;
        EXPECT_FALSE(clip.curves.empty()) << clip.name << " moves the body";
    }
    // Two walks, three deaths and two explosion deaths make 7. The count keeps the first letter a
    // reliable sign of the kind, which the fight below depends on.
    EXPECT_EQ(walksAndDeaths, 7) << "no clip other than the walks and deaths starts with W or D";
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.state);
        const AnimatorState* state = nullptr;
        for (const AnimatorState& s : base.states)
            if (s.name == kind.state) state = &s;
        ASSERT_NE(state, nullptr);
        // A negative index would turn into a huge one in the cast below.
        ASSERT_GE(state->clip, 0);
        const AnimationClip& clip = controller.Clips()[static_cast<std::size_t>(state->clip)];
        EXPECT_EQ(clip.name.front(), kind.initial) << clip.name;
        // The fight compares this clip by its full name, so the initial alone is not enough here.
        if (kind.initial == 'H') {
            EXPECT_EQ(clip.name, "Hit");
        }
        if (!kind.event) continue;
        // Exactly one event, so each pass through the clip calls its method once.
        ASSERT_EQ(clip.events.size(), 1u);
        EXPECT_EQ(clip.events.front().method, kind.event);
        if (kind.initial == 'H') {
            EXPECT_EQ(clip.events.front().time, clip.length) << "at the end of the hit";
        }
    }
}

TEST_F(ShippedZombieTest, ZombiesWalkUpStrikeFlinchAndDieInTheBarrelsBlast) {
    Zombie& walker = Spawn({0, 0, 9}, 10.0f);
    tw.Step();
    const ShootableParent& player = *Player::Instance()->Object().GetComponent<ShootableParent>();
    const float fullLife = player.Lifespan;
    GameManager::Instance()->StartLevel();

    const ZombieTarget& attackPlace = *tw->FindObject("Places/P0")->GetComponent<ZombieTarget>();
    // The wait is capped at 900 frames, 15 seconds, so a zombie that never arrives fails the
    // assertion below instead of hanging the test.
    for (int frame = 0; frame < 900 && !attackPlace.IsOccupied(); ++frame) tw.Step();
    ASSERT_EQ(attackPlace.Occupied.Get(), &walker.Object());
    // Stops on the first frame the player's life is below full, so that exactly one strike has
    // landed when it is measured.
    for (int frame = 0; frame < 120 && player.GetLifeRatio() == 1.0f; ++frame) tw.Step();
    // The ratio times the full life is the life left, which must be short by one attack's damage.
    EXPECT_FLOAT_EQ(player.GetLifeRatio() * fullLife, fullLife - walker.DamagePerAttack) << "one strike";
    EXPECT_EQ(Clip(walker).front(), 'A');

    // Takes 1 of 10 life, so the walker flinches but lives on to strike again.
    walker.ShootableSelf->TakeDamage(1.0f);
    tw.Step();
    EXPECT_EQ(Clip(walker), "Hit");
    tw.Step(40);
    EXPECT_EQ(Clip(walker).front(), 'A') << "back to striking once the hit clip ends";

    // One unit from the barrel at (6, 0, 10), while the walker's place at (0, 0, 4) is about 8.5
    // units from it.
    Zombie& nearBarrel = Spawn({6, 0, 11}, 10.0f);
    tw.Step(2);
    tw->FindObject("Barrel")->GetComponent<ShootableParent>()->TakeDamage(100.0f);
    tw.Step(3);
    EXPECT_TRUE(nearBarrel.IsDead()) << "the blast reached it";
    EXPECT_FALSE(walker.IsDead()) << "out of the blast's reach";
    // The zombie counts as dead before its death clip shows, so the clip is checked separately
    // after these extra frames.
    tw.Step(15);
    EXPECT_EQ(Clip(nearBarrel).front(), 'D') << "its death clip plays once the walk's blend is over";
}

}  // namespace
}  // namespace holdout
