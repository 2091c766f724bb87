/*
 * Calls the static Register of each debug class with the same registry. DebugVariablesSO comes
 * first, ahead of DebugManager and DebugSlider, which both have a field that refers to it.
 */
#include "game/debug/DebugClasses.h"

#include "game/debug/AppendLevelsLoadingButtons.h"
#include "game/debug/DebugButtonLayout.h"
#include "game/debug/DebugManager.h"
#include "game/debug/DebugSlider.h"
#include "game/debug/DebugSwitch.h"
#include "game/debug/DebugVariablesSO.h"
#include "game/debug/FPSDisplay.h"
#include "game/debug/ScreenShooter.h"

namespace holdout {

void RegisterDebugClasses(Registry& registry) {
    DebugVariablesSO::Register(registry);
    DebugManager::Register(registry);
    DebugSlider::Register(registry);
    DebugSwitch::Register(registry);
    DebugButtonLayout::Register(registry);
    AppendLevelsLoadingButtons::Register(registry);
    FPSDisplay::Register(registry);
    ScreenShooter::Register(registry);
}

}  // namespace holdout
