#pragma once

// The flicker of a muzzle light or flash: independent toggle timers, one more started on every frame
// its owner is active. Each timer waits a random time between two bounds, then asks for a toggle, then
// waits again, for as long as it lives; its first step is a wait. The owner drops them all when its
// object is made inactive. Two toggles that fall in the same frame cancel.
//
// Timers live in a fixed array, so starting one allocates nothing. An owner that stays active for
// longer than Capacity frames keeps Capacity timers instead of gaining one every frame; on the muzzle
// effects, shown for 0.05 s per shot, that bound is never reached.

#include <array>
#include <cstdint>

namespace holdout {

class Random;
struct Time;

class FlickerTimers {
public:
    static constexpr int Capacity = 16;

    // Starts one more timer (unless Capacity are running), waiting from now.
    void Start(Random& random, const Time& time, float minWaitTime, float maxWaitTime);
    // Whether an odd number of timers is due now: each due timer toggles once and waits again. A timer
    // is due in the first frame whose game time has reached the end of its wait, never in the frame
    // it was started or last toggled in.
    bool Toggle(Random& random, const Time& time, float minWaitTime, float maxWaitTime);
    void Clear() { _count = 0; }

private:
    struct Timer {
        double due = 0.0;
        std::uint64_t startFrame = 0;
    };

    std::array<Timer, Capacity> _timers{};
    int _count = 0;
};

}  // namespace holdout
