/*
 * Plays a shake as a sequence that runs across frames. Shake admits one at a time through
 * isRunning and starts ActualShake, which remembers the object's local position, overwrites it
 * each frame and restores it before ending.
 */
#include "game/player/CameraShaker.h"

#include <glm/vec3.hpp>

#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/core/Transform.h"

namespace holdout {

void CameraShaker::Register(Registry& registry) {
    registry.Add<CameraShaker>("CameraShaker");
}

void CameraShaker::Shake(float duration, float magnitude) {
    if (isRunning) return;
    // Set before the sequence starts because its first step runs at once: with a duration of 0 the
    // loop is skipped and the flag is cleared inside this call, so setting it afterwards would
    // block every later shake.
    isRunning = true;
    Trace::Write("shake_started", {{"duration", duration}, {"magnitude", magnitude}});
    StartSequence(ActualShake(duration, magnitude));
}

Sequence CameraShaker::ActualShake(float duration, float magnitude) {
    Transform& transform = GetTransform();
    Random& random = GetWorld().GetRandom();
    const glm::vec3 start = transform.GetLocalPosition();
    float elapsed = 0.0f;
    float countdown = duration;
    while (elapsed < duration) {
        // Each of -1 and 0.
        const int a = random.Range(-1, 1);
        const int b = random.Range(-1, 1);
        // With duration 0.6 and magnitude 0.02 the first frame puts each axis at 0 or -0.012.
        transform.SetLocalPosition(glm::vec3(magnitude * static_cast<float>(a) * countdown,
                                             magnitude * static_cast<float>(b) * countdown, start.z));
        const float frameTime = GetTime().deltaTime;
        elapsed += frameTime;
        countdown -= frameTime;
        co_await WaitFrame();
    }
    isRunning = false;
    transform.SetLocalPosition(start);
    Trace::Write("shake_ended");
}

}  // namespace holdout
