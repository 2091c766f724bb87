#pragma once

// Gives its object a random heading on its first frame: a whole number of degrees from 0 to 359 about
// the vertical axis. Any tilt about the other two axes is dropped.
//
// Level data: none.

#include "platform/core/Component.h"

namespace holdout {

class Registry;

class EnvironementSpecialRotate : public Component {
public:
    static void Register(Registry& registry);

    void OnFirstFrame() override;
};

}  // namespace holdout
