/*
 * Answers the device requests by handing vibration to the rumble object and screenshots to the
 * capture callback. The rumble object is held by reference, so it must outlive this device.
 */
#include "app/backend/WindowDevice.h"

#include <filesystem>

#include "app/backend/RumbleHaptics.h"
#include "platform/core/Log.h"

namespace holdout {

WindowDevice::WindowDevice(RumbleHaptics& rumble, std::string screenshotDir,
                           std::function<bool(const std::string& file, int scale)> capture)
    : _rumble(rumble), _screenshotDir(std::move(screenshotDir)), _capture(std::move(capture)) {}

void WindowDevice::OnVibrate() {
    if (!_rumble.Rumble(RumbleHaptics::VibratePattern())) Log::Info("device: vibrate");
}

bool WindowDevice::OnCaptureScreenshot(const std::string& file, int scale) {
    const std::filesystem::path path(file);
    // "shot.png" goes into the screenshot folder, while "out/shot.png" is passed on unchanged.
    return _capture(path.has_parent_path() ? file : (std::filesystem::path(_screenshotDir) / path).string(),
                    scale);
}

}  // namespace holdout
