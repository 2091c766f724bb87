#pragma once

// A prop that breaks: once its health runs out, or at once when an explosion reaches it, it is
// swapped for a copy of its broken version at its pose. A prop breaks once; later calls do nothing.
//
// Level data: "destroyedObject" (template), "health" (float, default 100).
// Listeners: TakeDamage(float), Destroy.

#include "platform/core/Component.h"
#include "platform/core/TemplateRef.h"

namespace holdout {

class Registry;

class DestructibleObject : public Component {
public:
    static void Register(Registry& registry);

    void TakeDamage(float amount);
    // Breaks the prop now.
    void Destroy();

    TemplateRef destroyedObject;
    float health = 100.0f;

private:
    bool _broken = false;
};

}  // namespace holdout
