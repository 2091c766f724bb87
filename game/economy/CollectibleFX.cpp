/*
 * Eases an interface icon towards its target and pays out its amount on landing.
 * CollectibleFXManager switches the object on and calls SetTarget, and for bonus icons then sets
 * Value and calls SetText; OnFrame moves the icon until it is close enough and Arrive ends the
 * flight.
 */
#include "game/economy/CollectibleFX.h"

#include <array>
#include <charconv>
#include <glm/geometric.hpp>
#include <string_view>

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/RichText.h"

namespace holdout {

void CollectibleFX::Register(Registry& registry) {
    registry.Add<CollectibleFX>("CollectibleFX")
        .Field<&CollectibleFX::Target>("Target")
        .Field<&CollectibleFX::Event>("Event")
        .Field<&CollectibleFX::Speed>("Speed")
        .Field<&CollectibleFX::Value>("Value")
        .Field<&CollectibleFX::BonusText>("BonusText");
}

void CollectibleFX::SetTarget(glm::vec3 world) {
    const Camera* camera = Camera::Main(GetWorld());
    if (!camera) return;
    GetTransform().SetPosition(camera->WorldToScreenPoint(world));
}

void CollectibleFX::SetText() {
    RichText* label = BonusText.Get();
    if (!label) return;
    // The sign leaves 15 characters, and the longest int, -2147483648, needs 11, so the number
    // always fits. A Value of 250 shows as +250.
    std::array<char, 16> buffer{'+'};
    const char* end = std::to_chars(buffer.data() + 1, buffer.data() + buffer.size(), Value).ptr;
    label->SetText(std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data())));
}

void CollectibleFX::Arrive() {
    // Switched off before the event is raised, so a listener that lands all flying icons skips
    // this one and its amount isn't paid twice.
    Object().SetActive(false);
    Event.Raise(Value);
}

bool CollectibleFX::IsFlying() const {
    return Object().IsActiveSelf();
}

void CollectibleFX::OnFrame() {
    const SceneObject* target = Target.Get();
    if (!target) return;
    Transform& transform = GetTransform();
    const glm::vec3 toTarget = target->GetTransform().GetPosition() - transform.GetPosition();
    if (glm::dot(toTarget, toTarget) < ArrivalDistanceSquared) {
        Arrive();
        return;
    }
    // The step shrinks with the distance: 500 units away, with Speed 5 and a frame of 0.02 s, the
    // icon moves 50, then 45 from 450. Such an approach slows down near the target, hence the
    // arrival radius.
    transform.Translate(toTarget * GetTime().deltaTime * Speed);
}

}  // namespace holdout
