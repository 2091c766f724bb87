/*
 * Blinks a text by adding up frame times and switching it at two thresholds.
 */
#include "game/flow/BlinkingText.h"

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace holdout {

void BlinkingText::Register(Registry& registry) {
    registry.Add<BlinkingText>("BlinkingText");
}

void BlinkingText::OnFirstFrame() {
    _text = Object().GetComponent<Text>();
}

void BlinkingText::OnFrame() {
    Text* text = _text.Get();
    if (!text) return;
    timer += GetTime().deltaTime;
    if (timer >= 0.5f) text->SetEnabled(true);
    // Tested after the half-second mark, so a long frame that passes both ends hidden. The excess
    // is dropped: a cycle ending at 1.02 s restarts from 0.
    if (timer >= 1.0f) {
        text->SetEnabled(false);
        timer = 0.0f;
    }
}

}  // namespace holdout
