/*
 * Turns a set of request flags into animator bools through a table of blocks held as bit masks.
 * Resolve must run first: it looks up the id of each parameter by name and records which ones the
 * controller has. Run then walks the table in order, gathers the final values and the set of
 * touched parameters in two masks, and only afterwards writes to the animator. Compile-time checks
 * on the table guard the assumptions that this folding makes.
 */
#include "game/weapon/GunAnimationPass.h"

#include <bit>
#include <initializer_list>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/core/Log.h"

namespace holdout {

namespace {

using F = GunFlag;

// Being constexpr, it lets the table be built and checked at compile time; the order of the listed
// flags does not matter.
constexpr GunFlags Bits(std::initializer_list<GunFlag> flags) {
    GunFlags bits = 0;
    for (GunFlag flag : flags) bits |= Bit(flag);
    return bits;
}

// What one true flag asks for. Both masks use one bit per parameter, the same bit as the flag of
// that name, so a block can be applied with a few bit operations. A parameter in neither mask is
// left as earlier blocks had it.
struct Block {
    GunFlag tested;
    // Contains at least the tested flag; the AlternateTo block sets AlternateFrom as well.
    GunFlags setTrue;
    GunFlags setFalse;
    GunAnimationPass::Changes changes;
};

// One block per flag, in the order the pass tests them.
constexpr Block Blocks[] = {
    {F::EmptyReload,
     Bits({F::EmptyReload}),
     Bits({F::Move, F::Idle, F::FastMove, F::EndReload, F::ReloadLoop, F::ZoomMove, F::ZoomIdle, F::Fire,
           F::AltFire, F::ZoomFire, F::AltZoomFire, F::Reload, F::MeleeAttack, F::Crouch, F::ZoomCrouch,
           F::Jump, F::GrenadeThrow}),
     {}},
    {F::Idle,
     Bits({F::Idle}),
     Bits({F::AltToAndFrom, F::AlternateTo, F::AlternateFrom, F::Move,         F::ZoomMove,
           F::DryFire,      F::FastMove,    F::Reload,        F::ReloadLoop,   F::EndReload,
           F::Fire,         F::AltFire,     F::EmptyReload,   F::ZoomIdle,     F::MeleeAttack,
           F::Crouch,       F::ZoomCrouch,  F::Jump,          F::GrenadeThrow, F::Select}),
     {}},
    {F::Move,
     Bits({F::Move}),
     Bits({F::Idle, F::AlternateTo, F::AlternateFrom, F::FastMove, F::Reload, F::Fire, F::AltFire,
           F::EmptyReload, F::MeleeAttack, F::Crouch, F::ZoomCrouch, F::Jump, F::GrenadeThrow, F::ZoomMove,
           F::ZoomIdle, F::DryFire}),
     {.hideCollimator = true}},
    {F::Reload,
     Bits({F::Reload}),
     Bits({F::Move, F::FastMove, F::Idle, F::Fire, F::ZoomFire, F::AltFire, F::AltZoomFire, F::EndReload,
           F::ReloadLoop, F::EmptyReload, F::MeleeAttack, F::Crouch, F::ZoomCrouch, F::Jump, F::GrenadeThrow,
           F::ZoomIdle, F::ZoomMove}),
     {}},
    {F::Fire,
     Bits({F::Fire}),
     Bits({F::ZoomFire, F::ZoomMove, F::ZoomIdle, F::Move, F::Idle, F::Select, F::FastMove, F::Reload,
           F::EmptyReload, F::MeleeAttack, F::Crouch, F::ZoomCrouch, F::Jump, F::GrenadeThrow}),
     {}},
    {F::FastMove,
     Bits({F::FastMove}),
     Bits({F::EmptyReload, F::Move, F::ZoomMove, F::Idle, F::Fire, F::AltFire, F::ZoomFire, F::AltZoomFire,
           F::Reload, F::MeleeAttack, F::Crouch, F::ZoomCrouch, F::Jump, F::GrenadeThrow}),
     {}},
    {F::ZoomIdle,
     Bits({F::ZoomIdle}),
     Bits({F::FastMove, F::Idle, F::ZoomFire, F::ZoomMove, F::AltZoomFire, F::Reload, F::EmptyReload,
           F::ZoomCrouch}),
     {}},
    {F::ZoomFire,
     Bits({F::ZoomFire}),
     Bits({F::AltZoomFire, F::ZoomIdle, F::Idle, F::ZoomMove, F::Fire, F::AltFire, F::Reload, F::EmptyReload,
           F::FastMove}),
     {}},
    {F::ZoomMove,
     Bits({F::ZoomMove}),
     Bits({F::ZoomFire, F::AltZoomFire, F::ZoomIdle, F::Idle, F::Move, F::Fire, F::AltFire, F::Reload,
           F::EmptyReload, F::ZoomCrouch, F::FastMove}),
     {}},
    {F::MeleeAttack, Bits({F::MeleeAttack}), Bits({F::Idle}), {}},
    {F::Crouch, Bits({F::Crouch}), Bits({F::Idle}), {}},
    {F::ZoomCrouch, Bits({F::ZoomCrouch}), Bits({F::ZoomIdle}), {}},
    {F::Jump, Bits({F::Jump}), Bits({F::Idle}), {}},
    {F::GrenadeThrow, Bits({F::GrenadeThrow}), Bits({F::Idle}), {}},
    {F::Select, Bits({F::Select}), Bits({F::PutAway}), {.showGrenadeSlot = true}},
    {F::PutAway, Bits({F::PutAway}), Bits({F::Fire, F::Idle, F::Select, F::FastMove}), {}},
    {F::DryFire,
     Bits({F::DryFire}),
     Bits({F::Fire, F::ZoomFire, F::AltFire, F::AltZoomFire, F::Idle, F::EmptyReload}),
     {}},
    {F::AlternateTo, Bits({F::AlternateTo, F::AlternateFrom}), Bits({F::Idle, F::Move}), {}},
    {F::AlternateFrom, Bits({F::AlternateFrom}), Bits({F::AlternateTo, F::Idle, F::Move}), {}},
    {F::AltToAndFrom, Bits({F::AltToAndFrom}), Bits({F::Idle}), {}},
    {F::ReloadLoop,
     Bits({F::ReloadLoop}),
     Bits({F::EndReload, F::Reload, F::EmptyReload, F::Idle, F::Fire, F::Move}),
     {}},
    {F::EndReload,
     Bits({F::EndReload}),
     Bits({F::Reload, F::Move, F::FastMove, F::Idle, F::Fire, F::ReloadLoop, F::EmptyReload, F::MeleeAttack,
           F::Crouch, F::ZoomCrouch, F::Jump, F::GrenadeThrow}),
     {}},
    {F::AltFire,
     Bits({F::AltFire}),
     Bits({F::Fire, F::ZoomFire, F::ZoomMove, F::Move, F::Idle, F::Select, F::FastMove, F::Reload,
           F::EmptyReload, F::MeleeAttack, F::Crouch, F::ZoomCrouch, F::Jump, F::GrenadeThrow, F::ZoomIdle}),
     {}},
    {F::AltZoomFire,
     Bits({F::AltZoomFire}),
     Bits({F::ZoomFire, F::ZoomIdle, F::Idle, F::ZoomMove, F::Fire, F::Reload, F::EmptyReload, F::AltFire}),
     {}},
};

// Folding the blocks is only the same as writing them one by one if no block writes a parameter twice.
constexpr bool EveryBlockWritesEachParameterOnce() {
    GunFlags tested = 0;
    for (const Block& block : Blocks) {
        // A parameter in both masks would have no clear result, because the fold clears first and
        // sets afterwards, so true would win whatever order was meant.
        if (block.setTrue & block.setFalse) return false;
        if (!(block.setTrue & Bit(block.tested))) return false;
        tested |= Bit(block.tested);
    }
    // As many blocks as flags, with every flag's bit seen, leaves no room for a flag tested twice
    // or left out. With 24 flags the full mask is 2 to the power 24 minus 1, that is 24 one bits.
    return std::size(Blocks) == GunFlagCount && tested == (GunFlags{1} << GunFlagCount) - 1;
}
static_assert(EveryBlockWritesEachParameterOnce(),
              "every flag has one block, which sets its own parameter and writes each parameter once");

}  // namespace

void GunAnimationPass::Resolve(const Animator& animator) {
    // Cleared first, so that resolving again does not keep parameters that only an earlier
    // controller had.
    _present = 0;
    std::string missing;
    for (int i = 0; i < GunFlagCount; ++i) {
        const auto flag = static_cast<GunFlag>(i);
        _ids[static_cast<std::size_t>(i)] = animator.ParameterId(GunParameterName(flag));
        // A negative id means the controller has no such parameter. Its bit stays out of the mask,
        // which keeps Run from ever passing that id to the animator.
        if (_ids[static_cast<std::size_t>(i)] >= 0)
            _present |= Bit(flag);
        else
            missing += (missing.empty() ? "\"" : ", \"") + std::string(GunParameterName(flag)) + "\"";
    }
    if (!missing.empty())
        Log::Warning("the gun's animation controller has no parameter {}, so the gun leaves it alone",
                     missing);
}

GunAnimationPass::Changes GunAnimationPass::Run(GunFlags flags, Animator& animator) const {
    GunFlags written = 0;
    GunFlags values = 0;
    Changes changes;
    for (const Block& block : Blocks) {
        if (!(flags & Bit(block.tested))) continue;
        // Clearing before setting lets a later block override an earlier one. With Reload and Fire
        // both true, the Reload block leaves Reload on and Fire off; the Fire block comes later,
        // turns Reload off and Fire on, and so decides both.
        values = (values & ~block.setFalse) | block.setTrue;
        // Parameters set to false are recorded too, since the animator must be told to switch them
        // off; a zero bit in the values alone cannot be told from an untouched parameter.
        written |= block.setTrue | block.setFalse;
        // These requests only add up: a later block can turn the Move parameter off again, but it
        // does not take back the request to hide the collimator.
        changes.hideCollimator |= block.changes.hideCollimator;
        changes.showGrenadeSlot |= block.changes.showGrenadeSlot;
    }
    // Visits the set bits from the lowest up, as each step removes the lowest one. A mask of
    // binary 10100 gives index 2, then index 4, then ends; with no flag true the loop does not run
    // at all.
    for (GunFlags left = written & _present; left != 0; left &= left - 1) {
        const int index = std::countr_zero(left);
        // The bit position doubles as the index into the ids, which Resolve filled in flag order.
        animator.SetBool(_ids[static_cast<std::size_t>(index)], (values >> index) & 1u);
    }
    return changes;
}

}  // namespace holdout
