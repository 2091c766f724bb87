/*
 * Calls StandUp, TakeCover and Dead directly on a PlayerRig and compares the local transforms of
 * the view mount, the soldier and the weapon holder with worked-out poses. A call moves the
 * soldier and the holder at once, while the view mount and the soldier's sinking ease over later
 * frames. The first test therefore reads the pose both straight after a call and again after Step.
 */
#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "game/player/CoverManager.h"
#include "platform/core/SceneObject.h"
#include "tests/game/player/PlayerFixture.h"

namespace holdout {
namespace {

class CoverManagerTest : public test::RigTest {};

constexpr float Frame = 1.0f / 60.0f;
// The fixture's cover speed, halved, per frame.
constexpr float Slide = Frame * 6.0f * 0.5f;

struct Pose {
    glm::vec3 view;
    glm::vec3 soldier;
    glm::vec3 holder;
    float holderYaw;
};

Pose Read(test::PlayerRig& rig) {
    const Transform& holder = rig.Find("Player/H/V/Mount/Holder").GetTransform();
    return {rig.Find("Player/H/V/Mount").GetTransform().GetLocalPosition(),
            rig.Find("Player/Soldier").GetTransform().GetLocalPosition(), holder.GetLocalPosition(),
            holder.GetLocalEulerAngles().y};
}

TEST_F(CoverManagerTest, StandingUpSendsTheSoldierAwayAndSlidesTheViewBackTakingCoverSinksTheSoldierAgain) {
    test::PlayerRig rig;
    Pose pose = Read(rig);
    EXPECT_EQ(pose.view, glm::vec3(0, 0, 1)) << "in cover from the first frame";
    EXPECT_EQ(pose.soldier, glm::vec3(0.3f, 0, 0.5f));
    EXPECT_EQ(pose.holder, glm::vec3(0, -0.5f, 0));
    EXPECT_NEAR(pose.holderYaw, 180.0f, 1e-3f);
    EXPECT_TRUE(rig.Cover().IsCover());

    rig.Cover().StandUp();
    EXPECT_FALSE(rig.Cover().IsCover());
    pose = Read(rig);
    EXPECT_EQ(pose.soldier, glm::vec3(0.3f, 0, -200));
    EXPECT_EQ(pose.holder, glm::vec3(0, 0, 0));
    EXPECT_NEAR(pose.holderYaw, 0.0f, 1e-3f);
    rig.Step();
    // Each frame covers the same share of what is left: Slide is 6 / 60 * 0.5 = 0.05, so the view
    // goes from 1 to 0.95 here and to about 0.002 after 120 frames.
    EXPECT_FLOAT_EQ(Read(rig).view.z, 1.0f - Slide);
    rig.Step(119);
    EXPECT_LT(Read(rig).view.z, 0.01f);

    rig.Cover().TakeCover();
    EXPECT_TRUE(rig.Cover().IsCover());
    pose = Read(rig);
    EXPECT_EQ(pose.soldier, glm::vec3(0.3f, 0.35f, 0.5f));
    EXPECT_NEAR(pose.holderYaw, 180.0f, 1e-3f);
    // The view eases on from wherever it stood, so the expected value starts from this reading and
    // not from 0.
    const float viewBefore = pose.view.z;
    rig.Step();
    pose = Read(rig);
    // The height loses 5/60 of itself per frame: 0.35 becomes about 0.321.
    EXPECT_FLOAT_EQ(pose.soldier.y, 0.35f * (1.0f - 5.0f * Frame));
    EXPECT_FLOAT_EQ(pose.view.z, viewBefore + (1.0f - viewBefore) * Slide);
    rig.Step(120);
    pose = Read(rig);
    EXPECT_LT(pose.soldier.y, 0.001f);
    EXPECT_GT(pose.soldier.y, 0.0f) << "it approaches 0 and never lands";
    EXPECT_GT(pose.view.z, 0.99f);
}

TEST_F(CoverManagerTest, WithSwitchCOnTheSoldierStaysStandingUntilDeath) {
    test::PlayerRig rig({.switchC = true});
    rig.Cover().StandUp();
    rig.Cover().TakeCover();
    EXPECT_FALSE(rig.Cover().IsCover());
    EXPECT_EQ(Read(rig).soldier.z, -200.0f);

    // Death overrides switch C: the same pose that TakeCover refused above is now taken.
    rig.Cover().Dead();
    EXPECT_TRUE(rig.Cover().IsCover());
    const Pose pose = Read(rig);
    EXPECT_EQ(pose.soldier, glm::vec3(0.3f, 0.35f, 0.5f));
    EXPECT_NEAR(pose.holderYaw, 180.0f, 1e-3f);
}

}  // namespace
}  // namespace holdout
