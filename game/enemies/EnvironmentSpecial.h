#pragma once

// Keeps its object in one level only: on its first frame the object is switched off in every level
// whose build index is not ShowForBuildIndex.
//
// Level data: "ShowForBuildIndex" (int).

#include "platform/core/Component.h"

namespace holdout {

class Registry;

class EnvironmentSpecial : public Component {
public:
    static void Register(Registry& registry);

    void OnFirstFrame() override;

    int ShowForBuildIndex = 0;
};

}  // namespace holdout
