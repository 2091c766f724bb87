#pragma once

// Removes an explosion object one second after its first frame, that is one second after the barrel
// that carries it switched it on.
//
// Level data: none.

#include "platform/core/Component.h"

namespace holdout {

class Registry;

class ExplosionCollider : public Component {
public:
    static constexpr double Lifetime = 1.0;

    static void Register(Registry& registry);

    void OnFirstFrame() override;

private:
    void DestroyMe();
};

}  // namespace holdout
