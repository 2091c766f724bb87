#pragma once

// Brings the shared managers up once: when created, copies the managers template into the current
// scene if no GameManager exists yet. It neither destroys nor deactivates itself.

#include "platform/core/Component.h"
#include "platform/core/TemplateRef.h"

namespace holdout {

class Registry;

class ManagersSpawner : public Component {
public:
    static void Register(Registry& registry);

    void OnCreate() override;

    TemplateRef Managers;
};

}  // namespace holdout
