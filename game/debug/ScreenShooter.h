#pragma once

// A testing aid: inside the authoring editor, pressing M saves a screenshot at the screen's own
// resolution, named by the frame count ("1234.png"). Elsewhere the key does nothing.

#include "platform/core/Component.h"

namespace holdout {

class Input;
class Registry;

class ScreenShooter : public Component {
public:
    static void Register(Registry& registry);

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    // Only set inside the editor, so outside it the per-frame check stops at once.
    const Input* _input = nullptr;
};

}  // namespace holdout
