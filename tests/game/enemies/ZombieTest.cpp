/*
 * Follows a zombie from its spawn through choosing a place, walking there, attacking or waiting,
 * being hit and dying. The fixture loads the arena but leaves the level unstarted, so each of its
 * tests decides whether a zombie is spawned before or during play. Time moves by stepping frames,
 * 60 to the second, and results are read from the zombie's target, its position, the current clip
 * and the holder of a place. Deaths are tested outside the fixture, with a world for each case,
 * because there a single kill has to win the level.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>

#include "game/economy/CollectibleFX.h"
#include "game/enemies/EnemiesManager.h"
#include "game/enemies/ShootableParent.h"
#include "game/enemies/Zombie.h"
#include "game/enemies/ZombieTarget.h"
#include "game/flow/GameManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PersistentStore.h"
#include "tests/game/enemies/ZombieArena.h"
#include "tests/support/Probe.h"

namespace holdout {
namespace {

using test::ComponentAt;

class ZombieTest : public ::testing::Test {
protected:
    ZombieTest() : arena(test::ZombieArenaFiles()) {
        // Installed before the arena starts, so code that runs at the start already finds the
        // store.
        PersistentStore::Install(&store);
        arena.Start();
        // Enough zombies to be killed that no level is won under the tests' feet.
        EnemiesManager::Instance()->SetEnemies(100);
    }
    // Clears the installed pointer while the store it refers to still exists.
    ~ZombieTest() override { PersistentStore::Install(nullptr); }

    // A zombie copied from the template, as the spawner does; its first frame comes with the next step.
    Zombie& Spawn(glm::vec3 position, float life = 10.0f) {
        SceneObject& copy = arena->Instantiate(arena.GetContent().GetTemplate("Zombie"), position,
                                               glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        Zombie& zombie = *copy.GetComponent<Zombie>();
        // Set before the zombie's first frame, and kept by it, in place of the Lifespan from the
        // template.
        zombie.SetLifeSpan(life);
        return zombie;
    }
    static std::string Clip(const Zombie& zombie) { return std::string(zombie.Anim->GetCurrentClipName(0)); }
    // Index 0 is the arena's one attack place, index 1 its waiting place.
    ZombieTarget& Place(int index) {
        return ComponentAt<ZombieTarget>(arena.GetWorld(), "Places/P" + std::to_string(index));
    }
    // Steps until the zombie holds the place, at most 12 s.
    bool WalkTo(const Zombie& zombie, int index) {
        // At the slower speed of 0.5 units a second, 12 s cover 6 units; a zombie spawned at z = 8
        // has 5 to go to P0.
        for (int frame = 0; frame < 720; ++frame) {
            // Compares the holder and not just IsOccupied, so another zombie on the place does not
            // count as an arrival.
            if (Place(index).Occupied.Get() == &zombie.Object()) return true;
            arena.Step();
        }
        return false;
    }
    static void Play() { GameManager::Instance()->StartLevel(); }

    MemoryStore store;
    test::TestWorld arena;
};

TEST_F(ZombieTest, WaitsForPlayThenWalksToAnAttackPlaceAndFacesThePlayer) {
    Zombie& zombie = Spawn({0.0f, 0.0f, 8.0f});
    arena.Step(30);
    EXPECT_EQ(zombie.GetTransform().GetPosition(), glm::vec3(0.0f, 0.0f, 8.0f)) << "no walking before play";
    EXPECT_EQ(Clip(zombie), "Rise");
    EXPECT_EQ(zombie.GetTarget(), &Place(0)) << "a place is chosen already";
    // The speed is one of two values, so a test that needs a certain one sets it itself.
    EXPECT_TRUE(zombie.Speed == 1.5f || zombie.Speed == 0.5f) << zombie.Speed;

    Play();
    arena.Step();
    EXPECT_EQ(Clip(zombie), "Walk");
    ASSERT_TRUE(WalkTo(zombie, 0));
    arena.Step();
    EXPECT_EQ(Clip(zombie), "Attack");
    const glm::vec3 position = zombie.GetTransform().GetPosition();
    // Arrival does not mean standing exactly on the place: a zombie stops within 0.33 units of it.
    EXPECT_LT(glm::length(position - Place(0).GetTransform().GetPosition()), 0.33f);
    // The player is at the origin, so the negated position points at it. A dot product above 0.999
    // allows about 2.6 degrees of error.
    EXPECT_GT(glm::dot(zombie.GetTransform().Forward(), glm::normalize(-position)), 0.999f)
        << "faces the origin";
    // The walk moves the zombie's root; the model below it must not drift away from it.
    EXPECT_EQ(zombie.RootCharacter->GetTransform().GetLocalPosition(), glm::vec3(0.0f));
}

TEST_F(ZombieTest, ZombieSpawnedDuringPlayWalksOnItsFirstFrame) {
    Play();
    // Play is already running when the zombie appears, so it cannot rely on seeing the level
    // start.
    arena.Step();
    Zombie& zombie = Spawn({0.0f, 0.0f, 8.0f});
    arena.Step(2);
    EXPECT_EQ(Clip(zombie), "Walk");
    EXPECT_LT(zombie.GetTransform().GetPosition().z, 8.0f);
}

TEST_F(ZombieTest, SecondZombieAtAHeldPlaceMovesOnAndWaitsThereUntilItDies) {
    // Both start from the same spot, 3 units from the attack place, and both choose it because
    // nobody holds it yet.
    Zombie& first = Spawn({0.0f, 0.0f, 6.0f});
    Zombie& second = Spawn({0.0f, 0.0f, 6.0f});
    Play();
    arena.Step();
    EXPECT_EQ(first.GetTarget(), &Place(0));
    EXPECT_EQ(second.GetTarget(), &Place(0)) << "a place counts as held only once a zombie is on it";

    // Whichever walks faster takes the attack place; the other is sent to the waiting place.
    for (int frame = 0; frame < 720 && !Place(0).IsOccupied(); ++frame) arena.Step();
    ASSERT_TRUE(Place(0).IsOccupied());
    // The speeds are not fixed here, so the roles are read from who holds the place.
    Zombie& attacker = Place(0).Occupied.Get() == &first.Object() ? first : second;
    Zombie& waiter = &attacker == &first ? second : first;
    ASSERT_TRUE(WalkTo(waiter, 1));
    arena.Step();
    EXPECT_EQ(Clip(waiter), "Stand");

    // No step comes between the blow and the check: the death event calls Dead during TakeDamage,
    // and that call has to free the place.
    attacker.ShootableSelf->TakeDamage(100.0f);
    EXPECT_FALSE(Place(0).IsOccupied()) << "a death frees the place at once";
    // Three seconds are longer than the 2 s after which a zombie still on its way looks for a
    // better place, so the waiter had its chance to leave.
    arena.Step(180);
    EXPECT_EQ(waiter.GetTarget(), &Place(1)) << "a zombie at a waiting place keeps it";
    EXPECT_EQ(Clip(waiter), "Stand");

    waiter.ShootableSelf->TakeDamage(1.0f);
    arena.Step();
    EXPECT_EQ(Clip(waiter), "Hit");
    waiter.ShootableSelf->TakeDamage(1.0f);
    arena.Step();
    EXPECT_EQ(Clip(waiter), "Hit") << "a hit during the hit clip does not restart it";
    // Called by hand in place of the clip's end event; just two frames of the 12-frame hit clip
    // have passed.
    waiter.ResumeAnimation();
    arena.Step();
    EXPECT_EQ(Clip(waiter), "Attack") << "after a hit it strikes from its waiting place";
}

TEST_F(ZombieTest, FollowsItsPlaceWhenThePlaceOrItsContainerMovesOnTheWay) {
    struct Case {
        const char* what;
        const char* moved;
    };
    for (const Case& c : {Case{"the place", "Places/P0"}, Case{"the container", "Places"}}) {
        SCOPED_TRACE(c.what);
        Zombie& zombie = Spawn({0.0f, 0.0f, 8.0f});
        Play();
        // In one second a zombie covers at most 1.5 of the 5 units, so it is still walking when
        // the place moves.
        arena.Step(60);
        ASSERT_FALSE(Place(0).IsOccupied()) << "still on its way";
        // P0 ends up at (-2, 0, 3) in both cases, moved directly or through its parent, so a
        // zombie that remembered the old position would miss it.
        test::ObjectAt(arena.GetWorld(), c.moved).GetTransform().Translate({-2.0f, 0.0f, 0.0f});
        ASSERT_TRUE(WalkTo(zombie, 0));
        EXPECT_LT(glm::length(zombie.GetTransform().GetPosition() - Place(0).GetTransform().GetPosition()),
                  0.33f);
        // Puts the layout back and removes the zombie, so the second case finds P0 free at its
        // usual position. The step lets the removal take effect.
        test::ObjectAt(arena.GetWorld(), c.moved).GetTransform().Translate({2.0f, 0.0f, 0.0f});
        arena->Destroy(zombie.Object());
        arena.Step();
    }
}

TEST_F(ZombieTest, HeadingForAWaitingPlaceItTakesAnAttackPlaceThatFallsFree) {
    // A plain object stands in for an attacking zombie; destroying it later frees the place.
    SceneObject& holder = arena->CreateObject("Holder");
    Place(0).Occupied = &holder;
    Zombie& zombie = Spawn({3.0f, 0.0f, 12.0f});
    Play();
    arena.Step();
    EXPECT_EQ(zombie.GetTarget(), &Place(1));
    // Fixes the speed at a known value, to be compared after the change of target. In 2 s the
    // zombie covers just 1 of the 9 units to P1.
    zombie.Speed = 0.5f;
    arena->Destroy(holder);
    // 2 s are 120 frames; one more makes sure that the update has run.
    arena.Step(121);
    EXPECT_EQ(zombie.GetTarget(), &Place(0)) << "re-routed at the update 2 s after its first frame";
    EXPECT_EQ(zombie.Speed, 0.5f) << "the walk trigger changes, the speed does not";
    EXPECT_EQ(Clip(zombie), "Walk");
}

TEST_F(ZombieTest, WithoutAPlaceItStandsAndResumesItsWalkAfterAHit) {
    // With both places held there is no target left to choose.
    for (int i = 0; i < 2; ++i) Place(i).Occupied = &arena->CreateObject("Holder");
    Zombie& zombie = Spawn({0.0f, 0.0f, 8.0f});
    Play();
    arena.Step(10);
    EXPECT_EQ(zombie.GetTarget(), nullptr);
    EXPECT_EQ(zombie.GetTransform().GetPosition(), glm::vec3(0.0f, 0.0f, 8.0f));

    // Called directly and not through the ShootableParent, so no life is lost and the animation
    // alone is tested.
    zombie.Damage();
    arena.Step();
    EXPECT_EQ(Clip(zombie), "Hit");
    zombie.ResumeAnimation();
    arena.Step();
    EXPECT_EQ(Clip(zombie), "Walk");

    // Both triggers are asked for before a frame runs. The controller lets Hit interrupt any
    // state, Death included, so a hit left pending would pull the zombie out of its death.
    zombie.Damage();
    zombie.Dead();
    arena.Step();
    EXPECT_EQ(Clip(zombie), "Death") << "a death clears the hit asked for in the same frame";
    // The end event of a hit clip may arrive after the death and must not set the zombie walking
    // again.
    zombie.ResumeAnimation();
    arena.Step();
    EXPECT_EQ(Clip(zombie), "Death") << "a dead zombie resumes its death";
}

TEST(ZombieDeathTest, DeathPaysOnceFreesThePlaceAndRemovesTheZombie) {
    struct Case {
        const char* what;
        bool giant;
        bool explosion;
        int points;
    };
    // The points are the template's PointsNormal of 10 and PointsGiant of 25; the manner of death
    // makes no difference.
    const Case cases[] = {
        {"shot", false, false, 10},
        {"blown up", false, true, 10},
        {"giant, shot", true, false, 25},
        {"giant, blown up", true, true, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryStore store;
        PersistentStore::Install(&store);
        test::TestWorld world(test::ZombieArenaFiles());
        world.Start();
        SceneObject& copy = world->Instantiate(world.GetContent().GetTemplate("Zombie"),
                                               glm::vec3(0, 0, 3.2f), glm::quat(1, 0, 0, 0));
        Zombie& zombie = *copy.GetComponent<Zombie>();
        zombie.SetLifeSpan(10.0f);
        // Comes after SetLifeSpan, so the giant's own life has to replace the 10 set above.
        if (c.giant) zombie.MakeGiant();
        ShootableParent& life = *zombie.ShootableSelf;
        // One enemy to kill, so the single death wins the level.
        EnemiesManager::Instance()->SetEnemies(1);
        GameManager::Instance()->StartLevel();
        for (int frame = 0;
             frame < 120 && !ComponentAt<ZombieTarget>(world.GetWorld(), "Places/P0").IsOccupied(); ++frame)
            world.Step();
        ASSERT_TRUE(ComponentAt<ZombieTarget>(world.GetWorld(), "Places/P0").IsOccupied());
        if (c.giant) {
            EXPECT_EQ(zombie.GetTransform().GetLocalScale(), glm::vec3(1.5f));
            EXPECT_GE(life.Lifespan, 50.0f);
            EXPECT_LE(life.Lifespan, 100.0f);
            EXPECT_EQ(life.GetLifeRatio(), 1.0f) << "the giant's life replaces the spawner's";
            EXPECT_EQ(zombie.DamagePerAttack, 9.0f);
        }

        // Level with the zombie and 4 units along x, so facing the blast means facing along the x
        // axis.
        const glm::vec3 blast(4.0f, 0.0f, 3.2f);
        // 200 exceeds the largest giant life of 100, so one blow kills in all four cases.
        if (c.explosion)
            life.TakeExplosionDamage(200.0f, blast);
        else
            life.TakeDamage(200.0f);
        // The blow has already raised its death event. These further notices must not pay, count
        // or turn the zombie a second time.
        zombie.Dead();
        zombie.DeadExplosion(blast);
        EXPECT_FALSE(ComponentAt<ZombieTarget>(world.GetWorld(), "Places/P0").IsOccupied());
        EXPECT_FALSE(zombie.RootCharacter->GetComponent<CapsuleCollider>()->IsEnabled())
            << "no longer a target";
        EXPECT_EQ(ComponentAt<CollectibleFX>(world.GetWorld(), "Icons/Bonus/Icon").Value, c.points);
        if (c.explosion) {
            EXPECT_GT(glm::dot(zombie.GetTransform().Forward(), glm::vec3(1, 0, 0)), 0.999f)
                << "faces the blast";
        }

        world.Step();
        EXPECT_EQ(GameManager::Instance()->GetCurrentGameState(), GameState::Win)
            << "the count fell once, to 0, whatever the death notices";
        EXPECT_EQ(std::string(zombie.Anim->GetCurrentClipName(0)), "Death");
        // The handle can tell that the object is gone, while the reference must not be used after
        // its removal.
        const Handle<SceneObject> removed(&copy);
        // With the step above this makes 116 frames, short of the 120 in 2 s; six more make 122.
        world.Step(115);
        EXPECT_TRUE(removed.IsAlive()) << "still there short of 2 s";
        world.Step(6);
        EXPECT_FALSE(removed.IsAlive()) << "gone 2 s after its death";
        PersistentStore::Install(nullptr);
    }
}

}  // namespace
}  // namespace holdout
