#include "game/desktop/Exit.h"

#include "platform/core/Registry.h"
#include "platform/core/Trace.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace holdout {

void Exit::Register(Registry& registry) {
    registry.Add<Exit>("Exit");
}

void Exit::OnCreate() {
    _input = GetWorld().GetSystem<Input>();
    // The key is asked for by its name.
    _escape = *KeyFromName("escape");
}

void Exit::OnFrame() {
    if (!_input->GetKeyDown(_escape)) return;
    Trace::Write("quit");
    GetWorld().Quit();
}

}  // namespace holdout
