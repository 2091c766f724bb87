#pragma once

// The gun's 24 animation request flags, in the order the gun declares them. Each asks for the animation
// state of the same name; the gun's controller has a bool parameter of that name for each.

#include <cstdint>
#include <string_view>

namespace holdout {

enum class GunFlag : std::uint8_t {
    Idle,
    Move,
    Reload,
    Fire,
    EmptyReload,
    FastMove,
    ZoomIdle,
    ZoomMove,
    ZoomFire,
    MeleeAttack,
    Crouch,
    ZoomCrouch,
    Jump,
    Select,
    PutAway,
    DryFire,
    AltToAndFrom,
    AltFire,
    AltZoomFire,
    ReloadLoop,
    EndReload,
    AlternateTo,
    AlternateFrom,
    GrenadeThrow,
};

inline constexpr int GunFlagCount = 24;

// A set of flags (or of parameters), one bit per flag.
using GunFlags = std::uint32_t;

constexpr GunFlags Bit(GunFlag flag) {
    return GunFlags{1} << static_cast<int>(flag);
}

// The controller parameter that mirrors a flag: the flag's own name.
std::string_view GunParameterName(GunFlag flag);

}  // namespace holdout
