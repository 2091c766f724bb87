/*
 * Checks how GunAnimationPass turns a set of gun flags into bool parameters of an Animator.
 * Resolve ties the pass to an animator's parameters, and Run then carries out a block of writes
 * for each flag that is set, returning the changes wanted for the sight and the grenade slot.
 * Blocks overlap, so the tests look at the final values, after presetting all parameters to the
 * opposite.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/weapon/GunAnimationPass.h"
#include "game/weapon/GunFlag.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "tests/support/TestWorld.h"

namespace holdout {
namespace {

using F = GunFlag;

// Builds a controller with one bool parameter per GunFlag and no other content, so no state
// machine interferes with the values the pass writes. Flags in leftOut get no parameter, which
// gives the incomplete controller of the last test.
AnimatorController MakeController(const std::vector<GunFlag>& leftOut = {}) {
    std::vector<AnimatorParameter> parameters;
    for (int i = 0; i < GunFlagCount; ++i) {
        const auto flag = static_cast<GunFlag>(i);
        if (std::find(leftOut.begin(), leftOut.end(), flag) != leftOut.end()) continue;
        parameters.push_back(AnimatorParameter{std::string(GunParameterName(flag)), ParameterType::Bool, {}});
    }
    return AnimatorController("Gun", "animation/Gun.json", std::move(parameters), {}, {}, {});
}

// Run takes the flags as a bit set, so the order in which a case lists them has no effect on the
// result.
GunFlags FlagsOf(const std::vector<GunFlag>& flags) {
    GunFlags bits = 0;
    for (GunFlag flag : flags) bits |= Bit(flag);
    return bits;
}

class GunAnimationPassTest : public ::testing::Test {
protected:
    // The controller must be set before Resolve, which looks up the parameters the animator has at
    // that moment.
    GunAnimationPassTest() : world({}), controller(MakeController()) {
        world.Start();
        animator = &world->CreateObject("Gun").AddComponent<Animator>();
        animator->SetController(&controller);
        pass.Resolve(*animator);
    }

    void SetAll(bool value) {
        for (int i = 0; i < GunFlagCount; ++i)
            animator->SetBool(GunParameterName(static_cast<GunFlag>(i)), value);
    }
    bool Parameter(GunFlag flag) const { return animator->GetBool(GunParameterName(flag)); }

    test::TestWorld world;
    AnimatorController controller;
    Animator* animator = nullptr;
    GunAnimationPass pass;
};

struct PassCase {
    const char* name;
    std::vector<GunFlag> flags;
    // Must be true after a run that started with every parameter false, so the pass has to have
    // set them.
    std::vector<GunFlag> endTrue;
    // Must be false after a run that started with every parameter true, so the pass has to have
    // cleared them.
    std::vector<GunFlag> endFalse;
    bool hidesCollimator = false;
    bool showsGrenadeSlot = false;
};

// Later blocks win for every parameter that earlier ones wrote too.
const PassCase PassCases[] = {
    {"IdleWithFire", {F::Idle, F::Fire}, {F::Fire}, {F::Idle, F::Select, F::EmptyReload}},
    {"IdleWithEmptyReload", {F::Idle, F::EmptyReload}, {F::Idle}, {F::EmptyReload, F::Fire, F::DryFire}},
    {"IdleAlone", {F::Idle}, {F::Idle}, {F::Select, F::DryFire, F::EmptyReload, F::AlternateTo, F::Fire}},
    {"AltFireWithIdle", {F::AltFire, F::Idle}, {F::AltFire}, {F::Fire, F::Idle}},
    {"EmptyReloadAlone",
     {F::EmptyReload},
     {F::EmptyReload},
     {F::Fire, F::AltFire, F::ZoomFire, F::AltZoomFire}},
    {"DryFire", {F::DryFire}, {F::DryFire}, {F::Idle, F::Fire, F::AltFire, F::EmptyReload}},
    {"ReloadLoopWithFire",
     {F::ReloadLoop, F::Fire},
     {F::ReloadLoop},
     {F::Fire, F::EmptyReload, F::Reload, F::EndReload, F::Idle, F::Move}},
    {"ReloadLoopWithEmptyReload",
     {F::ReloadLoop, F::EmptyReload},
     {F::ReloadLoop},
     {F::Fire, F::EmptyReload, F::Reload, F::EndReload, F::Idle, F::Move}},
    {"EndReload", {F::EndReload}, {F::EndReload}, {F::ReloadLoop, F::Idle}},
    {"AlternateToSetsBoth", {F::AlternateTo}, {F::AlternateTo, F::AlternateFrom}, {F::Idle, F::Move}},
    {"AlternateFromAfterAlternateTo",
     {F::AlternateTo, F::AlternateFrom},
     {F::AlternateFrom},
     {F::AlternateTo}},
    {"ZoomCrouchClearsZoomIdleFirst", {F::ZoomIdle, F::ZoomCrouch}, {F::ZoomCrouch}, {F::ZoomIdle}},
    {"MoveHidesTheSight", {F::Move}, {F::Move}, {F::Idle, F::DryFire}, true, false},
    {"SelectShowsTheGrenadeSlot", {F::Select}, {F::Select}, {F::PutAway}, false, true},
};

TEST_F(GunAnimationPassTest, FlagPairsSettleByBlockOrder) {
    for (const PassCase& c : PassCases) {
        SCOPED_TRACE(c.name);
        // From all false, a wrong true is visible only as a missing write, so this half checks
        // endTrue. Checking endFalse here would pass even if the pass wrote nothing.
        SetAll(false);
        GunAnimationPass::Changes changes = pass.Run(FlagsOf(c.flags), *animator);
        for (GunFlag flag : c.endTrue) EXPECT_TRUE(Parameter(flag)) << GunParameterName(flag);
        EXPECT_EQ(changes.hideCollimator, c.hidesCollimator);
        EXPECT_EQ(changes.showGrenadeSlot, c.showsGrenadeSlot);

        // The same flags again from all true, which makes each expected clear visible.
        SetAll(true);
        pass.Run(FlagsOf(c.flags), *animator);
        for (GunFlag flag : c.endFalse) EXPECT_FALSE(Parameter(flag)) << GunParameterName(flag);
    }
}

TEST_F(GunAnimationPassTest, WritesOnlyWhatTheTrueFlagsBlocksName) {
    SetAll(true);
    // No flags means no blocks, so the pass must not reset parameters to false by default.
    pass.Run(0, *animator);
    for (int i = 0; i < GunFlagCount; ++i) EXPECT_TRUE(Parameter(static_cast<GunFlag>(i)));

    // The DryFire block names six parameters besides its own; the rest keep their values.
    pass.Run(Bit(F::DryFire), *animator);
    EXPECT_TRUE(Parameter(F::Move));
    EXPECT_TRUE(Parameter(F::ReloadLoop));
    EXPECT_TRUE(Parameter(F::Select));
    EXPECT_FALSE(Parameter(F::EmptyReload));
}

TEST_F(GunAnimationPassTest, AParameterTheControllerLacksIsReportedOnceAndSkipped) {
    AnimatorController partial = MakeController({F::Jump});
    Animator& other = world->CreateObject("Other").AddComponent<Animator>();
    other.SetController(&partial);
    std::vector<std::string> warnings;
    // Warnings are gathered while both Resolve and the three runs happen, so a warning repeated
    // each frame would raise the count above one.
    const int listener = Log::AddListener([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Warning) warnings.emplace_back(text);
    });
    GunAnimationPass partialPass;
    partialPass.Resolve(other);
    for (int frame = 0; frame < 3; ++frame) partialPass.Run(Bit(F::Jump) | Bit(F::Idle), other);
    // The listener refers to the local vector, so it is removed before the test ends.
    Log::RemoveListener(listener);

    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("\"Jump\""), std::string::npos) << warnings[0];
    // Idle's own block sets Idle, as the IdleAlone case shows. Finding it false means the Jump
    // block still made its other writes although its own parameter is absent.
    EXPECT_FALSE(other.GetBool("Idle")) << "the Jump block cleared it";
}

}  // namespace
}  // namespace holdout
