#pragma once

// A launcher: on every frame its object is active it launches one copy of `projectilePrefab` from
// `barrelEnd`, pushed along the barrel's forward direction with a force of 5000 over the next physics
// step. The gun shows the launcher for a moment per launch (its AddProjectile event).
//
// Level data: "projectilePrefab" (template with a RigidBody), "barrelEnd" (object).

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/TemplateRef.h"

namespace holdout {

class Registry;
class SceneObject;

class Projectile : public Component {
public:
    static void Register(Registry& registry);

    void OnFrame() override;

    TemplateRef projectilePrefab;
    Handle<SceneObject> barrelEnd;
};

}  // namespace holdout
