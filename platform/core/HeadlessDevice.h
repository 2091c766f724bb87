#pragma once

// The device of headless runs and tests: no motor and no screen. It logs each request.

#include <string>

#include "platform/core/Device.h"

namespace holdout {

class HeadlessDevice final : public Device {
protected:
    void OnVibrate() override;
    bool OnCaptureScreenshot(const std::string& file, int scale) override;
};

}  // namespace holdout
