#pragma once

// A grenade thrower: on every frame its object is active it throws one copy of `grenade` from
// `startPoint`, with an impulse of `throwForce` along the start point's forward direction. It reads no
// input and counts nothing: the gun shows the thrower's object for one frame per throw.
//
// Level data: "grenade" (template with a RigidBody), "startPoint" (object), "throwForce" (float,
// default 15).

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/TemplateRef.h"

namespace holdout {

class Registry;
class SceneObject;

class ThrowGrenade : public Component {
public:
    static void Register(Registry& registry);

    void OnFrame() override;

    TemplateRef grenade;
    Handle<SceneObject> startPoint;
    float throwForce = 15.0f;
};

}  // namespace holdout
