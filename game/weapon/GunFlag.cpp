/*
 * Maps each gun flag to the name of its animator parameter through a table indexed by the flag's
 * numeric value.
 */
#include "game/weapon/GunFlag.h"

#include <array>

namespace holdout {

namespace {

// The order must follow the flags' numeric values: a swapped pair would still compile, but the
// animation pass would then drive the wrong parameters.
constexpr std::array<std::string_view, GunFlagCount> Names{
    "Idle",        "Move",       "Reload",    "Fire",        "EmptyReload",   "FastMove",
    "ZoomIdle",    "ZoomMove",   "ZoomFire",  "MeleeAttack", "Crouch",        "ZoomCrouch",
    "Jump",        "Select",     "PutAway",   "DryFire",     "AltToAndFrom",  "AltFire",
    "AltZoomFire", "ReloadLoop", "EndReload", "AlternateTo", "AlternateFrom", "GrenadeThrow",
};

}  // namespace

std::string_view GunParameterName(GunFlag flag) {
    return Names[static_cast<std::size_t>(flag)];
}

}  // namespace holdout
