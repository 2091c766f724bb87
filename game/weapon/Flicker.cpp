/*
 * Starts a timer in the frame step and acts on the due ones in the late step, flipping the
 * component's enabled state at most once per late step.
 */
#include "game/weapon/Flicker.h"

#include "platform/core/World.h"

namespace holdout {

void Flicker::OnFrame() {
    _flickers.Start(GetWorld().GetRandom(), GetTime(), minWaitTime, maxWaitTime);
}

void Flicker::OnLateFrame() {
    if (!_flickers.Toggle(GetWorld().GetRandom(), GetTime(), minWaitTime, maxWaitTime)) return;
    if (Component* flickered = Flickered()) flickered->SetEnabled(!flickered->IsEnabled());
}

void Flicker::OnDisable() {
    _flickers.Clear();
}

}  // namespace holdout
