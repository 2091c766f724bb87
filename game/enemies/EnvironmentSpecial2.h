#pragma once

// Shows one variant of several: on its first frame one child of its object, drawn at random, stays
// active and every other child is switched off. An object without children is left alone.
//
// Level data: none.

#include "platform/core/Component.h"

namespace holdout {

class Registry;

class EnvironmentSpecial2 : public Component {
public:
    static void Register(Registry& registry);

    void OnFirstFrame() override;
};

}  // namespace holdout
