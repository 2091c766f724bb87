#pragma once

// One enemy from its creation to its removal. On its first frame it draws its death, attack and walk
// animations; once the level is being played it walks to the first free place in front of the player,
// strikes from an attack place (its attack clips call Attack through ZombieAnimationTrigger) or stands
// idle at a waiting place, flinches when hit, dies normally or blown over by an explosion, pays its
// points through a bonus icon and removes itself two seconds after its death. A giant is larger,
// tougher and hits harder.
//
// The clip playing on the animator's base layer tells the zombie what it is doing: a name starting with
// "W" is a walk (it moves), "D" a death, and the hit reaction's clip is "Hit". While not walking the
// zombie faces the world origin, where the player stands. A place counts as held once a zombie has
// arrived on it, so several may head for one free place: the first to arrive takes it and the others
// are sent on by their next UpdateTarget (first 2 s after the first frame, then every 0.5 s).
//
// Level data: "Speed" (float; replaced by the walk drawn), "Anim" (Animator), "RootCharacter" (object,
// the animated model with its capsule), "DamagePerAttack", "DamagePerAttackGiant" (float),
// "ShootableSelf" (ShootableParent), "PointsNormal", "PointsGiant" (int), "Debuger" (bool, unused).
// Listeners: Damage, Dead, DeadExplosion(vec3).

#include <array>
#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace holdout {

class Animator;
class CapsuleCollider;
class Player;
class Registry;
class SceneObject;
class ShootableParent;
class ZombieTarget;

class Zombie : public Component {
public:
    static void Register(Registry& registry);

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    // The zombie's full and current life; the spawner calls it before the first frame.
    void SetLifeSpan(float lifespan);
    // Called by the spawner on zombies placed at a random spawn point; it has no effect.
    void RiseFromGround() {}
    // Larger, with a fresh random life from 50 to 100 and the giant's blow.
    void MakeGiant();
    // One blow at the player, from the zombie's position.
    void Attack();
    // Picks the animation again once the hit reaction is over.
    void ResumeAnimation();
    // The hit reaction, unless it is already playing.
    void Damage();
    void Dead();
    // Death by an explosion at the world point `source`, which the zombie turns to face.
    void DeadExplosion(const glm::vec3& source);
    void DestroyMe();
    // Chooses the place to head for.
    void UpdateTarget();

    bool IsDead() const { return _dead; }
    ZombieTarget* GetTarget() const;

    // What a frame reads comes first, on the line after the component's own fields, so that a zombie's
    // frame touches few lines of it: in a large horde each is a trip to memory.
    float Speed = 0.0f;
    Handle<Animator> Anim;
    Handle<SceneObject> RootCharacter;

private:
    bool _started = false;
    bool _dead = false;
    bool _faced = false;
    Handle<ZombieTarget> _target;
    // The target's world position as last read, and the change mark current then: places stand still,
    // so it is read again only for another target or once that place or a parent of it has moved.
    HandleId _placeRead;
    std::uint64_t _placeMark = 0;
    glm::vec3 _placePosition{0.0f};
    // Where the zombie last turned to face the origin, as a root object (_faced), and the rotation that
    // gave.
    glm::vec3 _facedFrom{0.0f};
    glm::quat _facedRotation{1.0f, 0.0f, 0.0f, 0.0f};

public:
    float DamagePerAttack = 0.0f;
    float DamagePerAttackGiant = 0.0f;
    Handle<ShootableParent> ShootableSelf;
    int PointsNormal = 0;
    int PointsGiant = 0;
    bool Debuger = false;

private:
    // The controller's triggers that the zombie sets; their ids, and that of "Offset", are looked up once.
    enum Trigger : std::uint8_t {
        Walk2,
        Walk5,
        Attack1,
        Attack2,
        Idle,
        Hit,
        Death1,
        Death2,
        Death3,
        DeathExplosion1,
        DeathExplosion2,
        TriggerCount
    };

    // Resets "Hit", then sets `trigger`.
    void SetAnimation(Trigger trigger);
    // Sets `trigger` without touching "Hit".
    void SetTrigger(Trigger trigger);
    void SetDeathAnim();
    void SetAttackAnim();
    void SetWalkAnim();
    void WaitForGameStart();
    void ZombieBehavior();
    // The death steps shared by both kinds; false when the zombie was dead already.
    bool BeginDeath();
    void EndDeath(bool explosive);
    // First letter of the clip on the animator's base layer, or 0 when none plays.
    char ClipInitial() const;
    bool IsHitClipPlaying() const;
    void FaceOrigin();
    void ResetModelPose();
    bool HoldsTarget() const;
    // The world position of `place`, the zombie's target.
    const glm::vec3& PlacePosition(const ZombieTarget& place);

    bool _isGiant = false;
    Trigger _deathAnim = Death1;
    Trigger _attackAnim = Attack1;
    Trigger _walkAnim = Walk2;
    Handle<ShootableParent> PlayerShooter;
    Handle<Player> PlayerObj;
    Handle<CapsuleCollider> _capsule;
    std::array<int, TriggerCount> _triggerIds{};
    int _offsetId = -1;
    int _hitClip = -1;
};

}  // namespace holdout
