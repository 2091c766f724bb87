#pragma once

// The device the game runs on: the phone's plain vibration, screenshots, and the build flags.
//
// Game code calls the static operations; they go to the device in use (Device::Current(), installed
// through Services), and every request is counted, logged and traced whichever device serves it, so
// tests can see it. Until another is installed, the device is a process-wide HeadlessDevice, which
// vibrates and captures nothing. A windowed front end installs one that rumbles a controller and writes
// real screenshots.

#include <string>
#include <vector>

namespace holdout {

class World;

class Device {
public:
    Device() = default;
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    virtual ~Device() = default;

    // The phone's own plain vibration (not the haptics package's).
    static void Vibrate();
    static int VibrationCount();

    // Saves the screen, scaled by `scale`, to `file` (a name relative to the device's screenshot folder,
    // or a path). A device without a screen writes nothing, and the log says so.
    static void CaptureScreenshot(const std::string& file, int scale);
    // The files asked for so far, in order.
    static const std::vector<std::string>& ScreenshotRequests();

    // A development build: one marked for development (--dev) or a run inside the authoring editor.
    static bool DevelopmentBuild(const World& world);
    // A run inside the authoring editor (--editor).
    static bool InsideEditor(const World& world);

    static Device& Current();

protected:
    virtual void OnVibrate() = 0;
    // Returns whether a file was written.
    virtual bool OnCaptureScreenshot(const std::string& file, int scale) = 0;
};

}  // namespace holdout
