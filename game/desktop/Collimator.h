#pragma once

// The sight overlay of a zoomed gun: hides itself on its first frame, so only the gun's clips show it.

#include "platform/core/Component.h"

namespace holdout {

class Registry;

class Collimator : public Component {
public:
    static void Register(Registry& registry);

    void OnFirstFrame() override;
};

}  // namespace holdout
