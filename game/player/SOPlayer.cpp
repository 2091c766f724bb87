#include "game/player/SOPlayer.h"

#include <fmt/format.h>

#include "platform/core/Registry.h"
#include "platform/scene/FileSource.h"
#include "platform/scene/LoadError.h"

namespace holdout {

void SOPlayer::Register(Registry& registry) {
    registry.Add<SOPlayer>("SOPlayer")
        .Field<&SOPlayer::ViewLimitX>("ViewLimitX")
        .Field<&SOPlayer::ViewLimitY>("ViewLimitY")
        .Field<&SOPlayer::DampingFactor>("DampingFactor");
}

void SOPlayer::OnLoaded(const FileSource& files, const std::string& assetFile) {
    // A yaw limit of 180 or more would let the view pass the wrap at 0/360, a negative limit leaves no
    // range to clamp to, and a damping below 2 overshoots (at 0 it divides by zero).
    const std::string shown = files.Describe(assetFile);
    if (!(ViewLimitX >= 0.0f && ViewLimitX < 180.0f))
        throw LoadError(shown, "/ViewLimitX",
                        fmt::format("expected degrees from 0 to below 180, got {}", ViewLimitX));
    if (!(ViewLimitY >= 0.0f))
        throw LoadError(shown, "/ViewLimitY",
                        fmt::format("expected degrees of 0 or more, got {}", ViewLimitY));
    if (!(DampingFactor >= 2.0f && DampingFactor <= 20.0f))
        throw LoadError(shown, "/DampingFactor",
                        fmt::format("expected a number from 2 to 20, got {}", DampingFactor));
}

}  // namespace holdout
