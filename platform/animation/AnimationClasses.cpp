#include "platform/animation/AnimationClasses.h"

namespace holdout {

void RegisterAnimationClasses(Registry& registry) {
    (void)registry;
}

}  // namespace holdout
