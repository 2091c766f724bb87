#pragma once

// The device the game runs on: the phone's plain vibration, screenshots, and the build flags. This
// headless device vibrates and captures nothing; it logs and traces each request and counts it, so
// tests can see it.

#include <string>
#include <vector>

namespace holdout {

class World;

class Device {
public:
    // The phone's own plain vibration (not the haptics package's).
    static void Vibrate();
    static int VibrationCount();

    // Saves the screen, scaled by `scale`, to `file`. Headless there is no screen: nothing is written
    // and the log says so.
    static void CaptureScreenshot(const std::string& file, int scale);
    // The files asked for so far, in order.
    static const std::vector<std::string>& ScreenshotRequests();

    // A development build: one marked for development (--dev) or a run inside the authoring editor.
    static bool DevelopmentBuild(const World& world);
    // A run inside the authoring editor (--editor).
    static bool InsideEditor(const World& world);
};

}  // namespace holdout
