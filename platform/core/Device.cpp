/*
 * Records each vibration or screenshot request in process-wide storage, passes it to the device in
 * use and then traces it. The records are kept apart from the device, so they carry on when
 * another one is installed. The build flags come from the world's settings alone.
 */
#include "platform/core/Device.h"

#include "platform/core/Services.h"
#include "platform/core/Trace.h"
#include "platform/core/World.h"

namespace holdout {

namespace {
struct DeviceRecords {
    int vibrations = 0;
    std::vector<std::string> screenshots;
};

DeviceRecords& Records() {
    static DeviceRecords records;
    return records;
}
}  // namespace

void Device::Vibrate() {
    ++Records().vibrations;
    Current().OnVibrate();
    Trace::Write("vibrate");
}

int Device::VibrationCount() {
    return Records().vibrations;
}

void Device::CaptureScreenshot(const std::string& file, int scale) {
    // Recorded whether or not a file gets written; the device's answer goes only into the trace.
    Records().screenshots.push_back(file);
    const bool written = Current().OnCaptureScreenshot(file, scale);
    Trace::Write("screenshot", {{"file", file}, {"scale", scale}, {"written", written}});
}

const std::vector<std::string>& Device::ScreenshotRequests() {
    return Records().screenshots;
}

bool Device::DevelopmentBuild(const World& world) {
    return world.Settings().developmentBuild || world.Settings().editor;
}

bool Device::InsideEditor(const World& world) {
    return world.Settings().editor;
}

Device& Device::Current() {
    // Looked up on each call, so a newly installed device serves the next request. The pointer
    // must not be null.
    return *Services::Current().device;
}

}  // namespace holdout
