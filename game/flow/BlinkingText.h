#pragma once

// Makes the plain text on its own object blink with a one-second cycle: hidden for the first half,
// shown for the second. Until the first half-second has passed the text keeps its authored state.
// No level-data fields.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace holdout {

class Registry;
class Text;

class BlinkingText : public Component {
public:
    static void Register(Registry& registry);

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    // Seconds since the current cycle began.
    float timer = 0.0f;
    Handle<Text> _text;
};

}  // namespace holdout
