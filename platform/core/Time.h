#pragma once

#include <cstdint>

namespace holdout {

// The world's clock. Headless runs step a fixed frame time (1/60 s unless set); the target frame rate
// is what the game asks of a device that paces frames, and does not change the fixed step.
struct Time {
    double time = 0.0;       // game time: seconds since the world started, at the current frame
    float deltaTime = 0.0f;  // duration of the current frame
    std::uint64_t frameCount = 0;
    int targetFrameRate = -1;  // -1: the device's default
    double fixedStep = 1.0 / 60.0;
};

}  // namespace holdout
