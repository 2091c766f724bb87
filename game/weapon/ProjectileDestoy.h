#pragma once

// A launched projectile: it explodes when its fuse runs out (once) and whenever it starts touching
// something tagged "Target", "Concrete" or "Metal" (each such contact explodes it again while it is
// there). Each explosion (see Explode) removes the visible body `rocket` at once and the projectile
// itself 5 seconds later.
//
// Level data: "delay" (float, seconds, default 2), "radius" (float, default 5), "force" (float,
// default 500), "explosionEffect" (template), "rocket" (object).

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Tags.h"
#include "platform/core/TemplateRef.h"
#include "platform/physics/ContactListener.h"

namespace holdout {

class Registry;
class SceneObject;

class ProjectileDestoy : public Component, public ContactListener {
public:
    static void Register(Registry& registry);

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnContactEnter(const Contact& contact) override;

    float delay = 2.0f;
    float radius = 5.0f;
    float force = 500.0f;
    TemplateRef explosionEffect;
    Handle<SceneObject> rocket;

private:
    void Explosion();

    float countdown = 0.0f;
    bool hasExploded = false;
    TagId _targetTag = Tags::Untagged;
    TagId _concreteTag = Tags::Untagged;
    TagId _metalTag = Tags::Untagged;
};

}  // namespace holdout
