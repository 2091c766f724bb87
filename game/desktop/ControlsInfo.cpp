/*
 * Toggles two hint texts from one flag that flips on each Tab press. The flag starts false, so the
 * first press hides them, whatever state they were in.
 */
#include "game/desktop/ControlsInfo.h"

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace holdout {

void ControlsInfo::Register(Registry& registry) {
    registry.Add<ControlsInfo>("ControlsInfo")
        .Field<&ControlsInfo::Text01>("Text01")
        .Field<&ControlsInfo::Text02>("Text02");
}

void ControlsInfo::OnCreate() {
    _input = GetWorld().GetSystem<Input>();
    ShowHide = false;
}

void ControlsInfo::OnFrame() {
    // Only the press itself counts, so holding Tab does not flip the flag every frame.
    if (!_input->GetKeyDown(Key::Tab)) return;
    if (!ShowHide) {
        ShowHide = true;
        if (SceneObject* text = Text01.Get()) text->SetActive(false);
        if (SceneObject* text = Text02.Get()) GetWorld().Destroy(*text);
    } else {
        ShowHide = false;
        if (SceneObject* text = Text01.Get()) text->SetActive(true);
        if (SceneObject* text = Text02.Get()) text->SetActive(true);
    }
}

}  // namespace holdout
