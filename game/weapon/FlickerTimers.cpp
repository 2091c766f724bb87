#include "game/weapon/FlickerTimers.h"

#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace holdout {

namespace {

// The same slack as timed sequences: a wait of three 1/60 s frames ends on the third frame.
constexpr double Epsilon = 1e-9;

}  // namespace

void FlickerTimers::Start(Random& random, const Time& time, float minWaitTime, float maxWaitTime) {
    if (_count == Capacity) return;
    _timers[static_cast<std::size_t>(_count++)] = {time.time + random.Range(minWaitTime, maxWaitTime),
                                                   time.frameCount};
}

bool FlickerTimers::Toggle(Random& random, const Time& time, float minWaitTime, float maxWaitTime) {
    bool toggle = false;
    for (int i = 0; i < _count; ++i) {
        Timer& timer = _timers[static_cast<std::size_t>(i)];
        if (timer.startFrame == time.frameCount || time.time + Epsilon < timer.due) continue;
        toggle = !toggle;
        timer = {time.time + random.Range(minWaitTime, maxWaitTime), time.frameCount};
    }
    return toggle;
}

}  // namespace holdout
