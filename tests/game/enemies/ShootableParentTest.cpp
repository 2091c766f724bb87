/*
 * Drives a ShootableParent with scripted shots, blasts, protection changes and new life spans,
 * then compares its alive flag, its life ratio and the full list of events it raised. The cases of
 * the first test each get a fresh world holding one target of life 50, whose listeners append to a
 * list compared as a whole, so an extra, missing or misplaced event fails. Life begins with the
 * first frame, so those cases step the world once before acting, while the second test acts before
 * that step. The last test expects loading to fail when the full life is not positive.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "game/enemies/ShootableParent.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/LoadError.h"
#include "tests/support/TestWorld.h"

namespace holdout {
namespace {

// Classes are registered while the constructor argument is evaluated, hence before the TestWorld
// that has to look them up by name is built.
test::TestWorld::Files TargetFiles() {
    test::RegisterAllClasses();
    return {{"scenes/main.json", R"({"objects": [
        {"name": "Target", "components": [{"class": "ShootableParent", "Lifespan": 50}]}]})"}};
}

// A shootable of full life 50, with every event it raises written down.
class Shootable {
public:
    Shootable() : world(TargetFiles()) {
        world.Start();
        life = world->FindObject("Target")->GetComponent<ShootableParent>();
        // The listeners capture this, so a Shootable has to stay where it was built; they are
        // added before any step, so events of the first frame would be recorded too.
        life->OnDamageEvent.AddListener([this] { events.push_back("damage"); });
        life->OnDeadEvent.AddListener([this] { events.push_back("dead"); });
        life->OnExplosiveDeathEvent.AddListener([this](glm::vec3 source) {
            // The g format drops trailing zeros, so Blast is written as (1, 0, 2), the text the
            // cases expect.
            events.push_back(
                fmt::format("explosive death at ({:g}, {:g}, {:g})", source.x, source.y, source.z));
        });
    }

    test::TestWorld world;
    ShootableParent* life = nullptr;
    std::vector<std::string> events;
};

// The three coordinates differ, so a swapped axis would show in the recorded event.
const glm::vec3 Blast{1.0f, 0.0f, 2.0f};

// What a case does to the shootable, in order: a shot or a blast of some damage, protection on or off,
// or a new life span.
enum class Do { Shot, Blast, Protect, Unprotect, LifeSpan };
struct Step {
    Do what;
    // Ignored by Protect and Unprotect.
    float amount = 0.0f;
};

void Apply(ShootableParent& life, const Step& step) {
    switch (step.what) {
        case Do::Shot:
            life.TakeDamage(step.amount);
            break;
        case Do::Blast:
            life.TakeExplosionDamage(step.amount, Blast);
            break;
        case Do::Protect:
            life.Protect();
            break;
        case Do::Unprotect:
            life.Unprotect();
            break;
        case Do::LifeSpan:
            life.SetLifeSpan(step.amount);
            break;
    }
}

TEST(ShootableParentTest, DamageCountsDownAndTheKillingBlowRaisesOnlyItsDeath) {
    struct Case {
        const char* what;
        std::vector<Step> steps;
        bool alive;
        float ratio;
        std::vector<std::string> events;
    };
    const std::string blastDeath = "explosive death at (1, 0, 2)";
    // The ratio is life left over full life: a shot of 20 leaves 30 of 50, or 0.6, and one of -25
    // gives 75 of 50, or 1.5. A life span of 80 after a shot of 40 resets both numbers, hence 1.0
    // and not 10 of 80. A ratio of 1.0 does not prove life: the dead target given 100 shows it
    // too.
    const Case cases[] = {
        {"a hit", {{Do::Shot, 20}}, true, 0.6f, {"damage"}},
        {"damage equal to the life kills", {{Do::Shot, 20}, {Do::Shot, 30}}, false, 0.0f, {"damage", "dead"}},
        {"overkill leaves no negative life", {{Do::Shot, 80}}, false, 0.0f, {"dead"}},
        {"after death nothing counts",
         {{Do::Shot, 50}, {Do::Shot, 5}, {Do::Blast, 50}},
         false,
         0.0f,
         {"dead"}},
        {"an explosion kill", {{Do::Blast, 60}}, false, 0.0f, {blastDeath}},
        {"explosion damage short of a kill", {{Do::Blast, 10}}, true, 0.8f, {"damage"}},
        {"an ordinary hit after an explosion kill",
         {{Do::Blast, 50}, {Do::Shot, 10}},
         false,
         0.0f,
         {blastDeath}},
        {"negative damage heals past the full life", {{Do::Shot, -25}}, true, 1.5f, {"damage"}},
        {"protected", {{Do::Protect}, {Do::Shot, 80}, {Do::Blast, 80}}, true, 1.0f, {}},
        {"unprotected again", {{Do::Protect}, {Do::Unprotect}, {Do::Shot, 10}}, true, 0.8f, {"damage"}},
        {"a new life span refills", {{Do::Shot, 40}, {Do::LifeSpan, 80}}, true, 1.0f, {"damage"}},
        {"a refill does not revive",
         {{Do::Shot, 50}, {Do::LifeSpan, 100}, {Do::Shot, 10}},
         false,
         1.0f,
         {"dead"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shootable shootable;
        shootable.world.Step();
        for (const Step& step : c.steps) Apply(*shootable.life, step);
        EXPECT_EQ(shootable.life->IsAlive(), c.alive);
        EXPECT_FLOAT_EQ(shootable.life->GetLifeRatio(), c.ratio);
        EXPECT_EQ(shootable.events, c.events);
    }
}

TEST(ShootableParentTest, TheFirstFrameStartsTheLifeButKeepsProtectionAndAnEarlyLifeSpan) {
    Shootable shootable;
    EXPECT_FALSE(shootable.life->IsAlive()) << "not started before its first frame";
    shootable.life->SetLifeSpan(80);
    shootable.life->Protect();
    // This step starts the life, and must overwrite neither the life span nor the protection set
    // above.
    shootable.world.Step();
    EXPECT_TRUE(shootable.life->IsAlive());
    shootable.life->TakeDamage(30);
    EXPECT_TRUE(shootable.events.empty()) << "still protected";
    shootable.life->Unprotect();
    shootable.life->TakeDamage(40);
    // The shot of 30 was blocked, so 40 of 80 remain. With the scene's life span of 50 the ratio
    // would be 10 of 50, or 0.2.
    EXPECT_FLOAT_EQ(shootable.life->GetLifeRatio(), 0.5f) << "of the life span set before the first frame";
}

TEST(ShootableParentData, FullLifeOfZeroOrLessIsALoadError) {
    // The life bar shows life as a share of the full life.
    for (const char* lifespan : {R"("Lifespan": 0, )", R"("Lifespan": -5, )", ""}) {
        SCOPED_TRACE(lifespan);
        test::RegisterAllClasses();
        try {
            // The constructor and Start are both inside the try, so the error may come from
            // either. The lifespan text brings its own comma to fit in front of the class entry.
            test::TestWorld world({{"scenes/main.json", std::string(R"({"objects": [{"name": "Target",
                "components": [{)") + lifespan + R"("class": "ShootableParent"}]}]})"}});
            world.Start();
            // Reached when nothing was thrown, which would otherwise pass unnoticed.
            ADD_FAILURE() << "loaded";
        } catch (const LoadError& error) {
            EXPECT_EQ(error.File(), "scenes/main.json");
            EXPECT_NE(std::string(error.what()).find("Lifespan, the full life, must be above 0"),
                      std::string::npos)
                << error.what();
        }
    }
}

}  // namespace
}  // namespace holdout
