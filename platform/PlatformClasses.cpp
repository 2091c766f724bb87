/*
 * Brings the registration of the platform's parts together in one call, handing the same registry
 * to each part in turn. A new part is added by its include and a line in the function below.
 */
#include "platform/PlatformClasses.h"

#include "platform/animation/AnimationClasses.h"
#include "platform/audio/AudioClasses.h"
#include "platform/input/InputClasses.h"
#include "platform/physics/PhysicsClasses.h"
#include "platform/render/RenderClasses.h"
#include "platform/trace/TraceClasses.h"
#include "platform/ui/UiClasses.h"

namespace holdout {

void RegisterPlatformClasses(Registry& registry) {
    RegisterInputClasses(registry);
    RegisterPhysicsClasses(registry);
    RegisterAnimationClasses(registry);
    RegisterRenderClasses(registry);
    RegisterAudioClasses(registry);
    RegisterUiClasses(registry);
    RegisterTraceClasses(registry);
}

}  // namespace holdout
