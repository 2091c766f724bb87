/*
 * Looks up the input system once, on the first frame and only inside the editor, then polls it
 * every frame and asks the device layer for a capture when the key goes down.
 */
#include "game/debug/ScreenShooter.h"

#include <fmt/format.h>

#include "platform/core/Device.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace holdout {

void ScreenShooter::Register(Registry& registry) {
    registry.Add<ScreenShooter>("ScreenShooter");
}

void ScreenShooter::OnFirstFrame() {
    if (Device::InsideEditor(GetWorld())) _input = GetWorld().GetSystem<Input>();
}

void ScreenShooter::OnFrame() {
    if (_input && _input->GetKeyDown(Key::M))
        Device::CaptureScreenshot(fmt::format("{}.png", GetTime().frameCount), 1);
}

}  // namespace holdout
