#pragma once

// The damage overlay at the screen's edges: each blow shows it fully, and it fades out in one second.
// It works on the canvas group of its own object, hidden (opacity 0) from its first frame on.
//
// Level data: none; its object carries a CanvasGroup.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace holdout {

class CanvasGroup;
class Registry;

class VignetteDamage : public Component {
public:
    static void Register(Registry& registry);

    void OnFirstFrame() override;
    void OnFrame() override;

    // The overlay's opacity to 1.
    void Damage();

private:
    Handle<CanvasGroup> _vignette;
};

}  // namespace holdout
