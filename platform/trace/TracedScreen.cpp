/*
 * Writes a "screen" trace line from each of the two enable callbacks, reading the object's name at
 * that moment, so a renamed object appears under its new name.
 */
#include "platform/trace/TracedScreen.h"

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Trace.h"

namespace holdout {

void TracedScreen::Register(Registry& registry) {
    registry.Add<TracedScreen>("TracedScreen");
}

void TracedScreen::OnEnable() {
    Trace::Write("screen", {{"name", Object().GetName()}, {"shown", true}});
}

void TracedScreen::OnDisable() {
    Trace::Write("screen", {{"name", Object().GetName()}, {"shown", false}});
}

}  // namespace holdout
