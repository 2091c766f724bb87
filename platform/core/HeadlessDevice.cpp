/*
 * Answers both device requests with a log line; a capture also returns false, as no file is
 * written.
 */
#include "platform/core/HeadlessDevice.h"

#include "platform/core/Log.h"

namespace holdout {

void HeadlessDevice::OnVibrate() {
    Log::Info("device: vibrate");
}

bool HeadlessDevice::OnCaptureScreenshot(const std::string& file, int scale) {
    Log::Info("screenshot {} (scale {}) not written: headless device", file, scale);
    return false;
}

}  // namespace holdout
