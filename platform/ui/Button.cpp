/*
 * Turns a release over the button into a click; Click() checks the state then, so disabling it
 * mid-press raises nothing.
 */
#include "platform/ui/Button.h"

#include "platform/core/Registry.h"

namespace holdout {

void Button::Register(Registry& registry) {
    registry.Add<Button>("Button").Inherit<Selectable>().Field<&Button::OnClick>("OnClick");
}

void Button::Click() {
    if (IsRunning() && IsInteractable()) OnClick.Raise();
}

void Button::OnPointerUp(bool over) {
    if (over) Click();
}

}  // namespace holdout
