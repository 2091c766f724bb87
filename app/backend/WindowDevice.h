#pragma once

// The device of the windowed game: its plain vibration rumbles the game controller (when there is
// one; else it is logged, as headless), and its screenshots are PNG files of the last picture drawn,
// written into the screenshot folder (see PngFile::ScreenshotDir) unless the name is a path.

#include <functional>
#include <string>

#include "platform/core/Device.h"

namespace holdout {

class RumbleHaptics;

class WindowDevice final : public Device {
public:
    // `capture` writes the last picture to a file at a scale; returns whether it did.
    WindowDevice(RumbleHaptics& rumble, std::string screenshotDir,
                 std::function<bool(const std::string& file, int scale)> capture);

protected:
    void OnVibrate() override;
    bool OnCaptureScreenshot(const std::string& file, int scale) override;

private:
    RumbleHaptics& _rumble;
    std::string _screenshotDir;
    std::function<bool(const std::string&, int)> _capture;
};

}  // namespace holdout
