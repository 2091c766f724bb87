/*
 * Hands the component's own object to the world's keep-alive call once, when the component is
 * created.
 */
#include "game/flow/DontDestroyOnLoad.h"

#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace holdout {

void DontDestroyOnLoad::Register(Registry& registry) {
    registry.Add<DontDestroyOnLoad>("DontDestroyOnLoad");
}

void DontDestroyOnLoad::OnCreate() {
    GetWorld().KeepAlive(Object());
}

}  // namespace holdout
