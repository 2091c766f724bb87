#include "game/player/Player.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "game/debug/DebugVariablesSO.h"
#include "game/flow/GameManager.h"
#include "game/player/CameraShaker.h"
#include "game/player/CoverManager.h"
#include "game/player/DamagesArrows.h"
#include "game/player/SOPlayer.h"
#include "game/player/VignetteDamage.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"

namespace holdout {

namespace {

// Blows within this many degrees of the view either way light no arrow.
constexpr float ArrowAngle = 30.0f;
constexpr float ShakeDuration = 0.6f;
constexpr float ShakeMagnitude = 0.02f;

// The angle from `from` to `to` in degrees, from 0 to 180; 0 when either is (nearly) zero.
float UnsignedAngle(const glm::vec3& from, const glm::vec3& to) {
    const float n = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (n < 1e-15f) return 0.0f;
    return std::acos(std::clamp(glm::dot(from, to) / n, -1.0f, 1.0f)) * 57.29578f;
}

}  // namespace

void Player::Register(Registry& registry) {
    registry.Add<Player>("Player")
        .Field<&Player::PlayerSettings>("PlayerSettings")
        .Field<&Player::DebugVariables>("DebugVariables")
        .Field<&Player::HorizontalAxis>("HorizontalAxis")
        .Field<&Player::VerticalAxis>("VerticalAxis")
        .Field<&Player::Vignette>("Vignette")
        .Field<&Player::Cover>("Cover")
        .Field<&Player::Arrows>("Arrows")
        .Listener<&Player::MoveViewTarget>("MoveViewTarget")
        .Listener<&Player::TakeDamage>("TakeDamage")
        .Listener<&Player::Dead>("Dead");
}

void Player::OnFrame() {
    const SOPlayer* settings = PlayerSettings.Get();
    if (!settings) return;
    const float damping = settings->DampingFactor;
    if (SceneObject* horizontal = HorizontalAxis.Get()) {
        Transform& transform = horizontal->GetTransform();
        glm::vec3 angles = transform.GetLocalEulerAngles();
        angles.y += (_frameTarget.x + 180.0f - angles.y) / damping;
        transform.SetLocalEulerAngles(angles);
    }
    if (SceneObject* vertical = VerticalAxis.Get()) {
        Transform& transform = vertical->GetTransform();
        glm::vec3 angles = transform.GetLocalEulerAngles();
        // Angles read back in [0, 360): above 180 the pitch is negative.
        const float pitch = angles.x > 180.0f ? angles.x - 360.0f : angles.x;
        angles.x += (_frameTarget.y - pitch) / damping;
        transform.SetLocalEulerAngles(angles);
    }
}

void Player::MoveViewTarget(glm::vec2 movement) {
    const SOPlayer* settings = PlayerSettings.Get();
    const DebugVariablesSO* debug = DebugVariables.Get();
    if (!settings || !debug) return;
    // One factor for both directions: the view's speed.
    const float k = GetTime().deltaTime * debug->DEBUG_LR();
    _frameTarget += movement * k;
    _frameTarget.x = std::clamp(_frameTarget.x, -settings->ViewLimitX, settings->ViewLimitX);
    _frameTarget.y = std::clamp(_frameTarget.y, -settings->ViewLimitY, settings->ViewLimitY);
}

void Player::TakeDamage() {
    if (VignetteDamage* vignette = Vignette.Get()) vignette->Damage();
    if (CameraShaker* shaker = CameraShaker::Instance()) shaker->Shake(ShakeDuration, ShakeMagnitude);
}

void Player::Dead() {
    Trace::Write("player_death");
    if (GameManager* game = GameManager::Instance()) game->Fail();
    if (CoverManager* cover = Cover.Get()) cover->Dead();
}

void Player::LocateDamage(const glm::vec3& position) {
    const SceneObject* horizontal = HorizontalAxis.Get();
    DamagesArrows* arrows = Arrows.Get();
    if (!horizontal || !arrows) return;
    // The horizontal axis faces away from the view, so the view looks along its backward direction.
    const glm::vec3 forward = horizontal->GetTransform().Forward();
    const glm::vec3 view(-forward.x, 0.0f, -forward.z);
    const glm::vec3 up = GetTransform().Up();
    // Zero counts as positive: a blow from straight behind is on the right.
    const float sign = glm::dot(glm::cross(view, position), up) >= 0.0f ? 1.0f : -1.0f;
    const float angle = sign * UnsignedAngle(view, position);
    if (angle > ArrowAngle) arrows->ShowRight();
    if (angle < -ArrowAngle) arrows->ShowLeft();
}

}  // namespace holdout
