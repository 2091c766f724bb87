/*
 * Runs one zombie by polling its animator: each frame OnFrame looks at the first letter of the
 * playing clip and walks, turns or settles the zombie to match, while a repeated UpdateTarget
 * chooses its place. Setting a trigger is only a request, and behaviour changes when the clip
 * does. Zombies share places through ZombieTarget::Occupied, written on arrival in ZombieBehavior
 * and cleared in EndDeath. Dead and DeadExplosion both pass BeginDeath, which admits the first
 * caller only, and finish in EndDeath. OnCreate has to come first, since it looks up the trigger
 * ids that later calls use.
 */
#include "game/enemies/Zombie.h"

#include <glm/geometric.hpp>

#include "game/economy/CollectibleFXManager.h"
#include "game/enemies/EnemiesManager.h"
#include "game/enemies/ShootableParent.h"
#include "game/enemies/ZombieTarget.h"
#include "game/enemies/ZombieTargets.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameState.h"
#include "game/player/Player.h"
#include "platform/animation/Animator.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/core/World.h"
#include "platform/physics/CapsuleCollider.h"

namespace holdout {
namespace {

// In the order of Zombie::Trigger.
constexpr const char* TriggerNames[] = {
    "Walk2",  "Walk5",  "Attack1", "Attack2",         "Idle",           "Hit",
    "Death1", "Death2", "Death3",  "DeathExplosion1", "DeathExplosion2"};

// Within this squared distance of its place a walking zombie has arrived.
constexpr float ArrivalDistanceSquared = 0.1f;
constexpr float FastWalkSpeed = 1.5f;
constexpr float SlowWalkSpeed = 0.5f;
constexpr double FirstUpdateDelay = 2.0;
constexpr double UpdateInterval = 0.5;
constexpr double RemovalDelay = 2.0;

// Without a GameManager the game counts as not playing, so zombies stay unstarted.
bool IsPlaying() {
    const GameManager* game = GameManager::Instance();
    return game && game->GetCurrentGameState() == GameState::Play;
}

}  // namespace

void Zombie::Register(Registry& registry) {
    using Z = Zombie;
    registry.Add<Z>("Zombie")
        .Field<&Z::Speed>("Speed")
        .Field<&Z::Anim>("Anim")
        .Field<&Z::RootCharacter>("RootCharacter")
        .Field<&Z::DamagePerAttack>("DamagePerAttack")
        .Field<&Z::DamagePerAttackGiant>("DamagePerAttackGiant")
        .Field<&Z::ShootableSelf>("ShootableSelf")
        .Field<&Z::PointsNormal>("PointsNormal")
        .Field<&Z::PointsGiant>("PointsGiant")
        .Field<&Z::Debuger>("Debuger")
        .Listener<&Z::Damage>("Damage")
        .Listener<&Z::Dead>("Dead")
        .Listener<&Z::DeadExplosion>("DeadExplosion");
}

// Life is kept by the ShootableParent, which copies Lifespan on its first frame; a value set
// before then becomes the starting life. Without a ShootableSelf the call does nothing.
void Zombie::SetLifeSpan(float lifespan) {
    if (ShootableParent* self = ShootableSelf.Get()) self->SetLifeSpan(lifespan);
}

// Call this after the ordinary SetLifeSpan, because it replaces the life set there. The scale is
// set outright, not multiplied, and _isGiant later selects the points in EndDeath.
void Zombie::MakeGiant() {
    GetTransform().SetLocalScale(glm::vec3(1.5f));
    const float life = GetWorld().GetRandom().Range(50.0f, 100.0f);
    SetLifeSpan(life);
    _isGiant = true;
    DamagePerAttack = DamagePerAttackGiant;
}

void Zombie::OnCreate() {
    if (EnemiesManager* enemies = EnemiesManager::Instance()) enemies->AddZombie(*this);
    const Animator* animator = Anim.Get();
    // An id of -1 stands for a missing animator; SetAnimation and SetTrigger check the animator
    // handle before they use an id.
    for (int i = 0; i < TriggerCount; ++i)
        _triggerIds[static_cast<std::size_t>(i)] = animator ? animator->ParameterId(TriggerNames[i]) : -1;
    _offsetId = animator ? animator->ParameterId("Offset") : -1;
    _hitClip = animator ? animator->ClipId("Hit") : -1;
    if (SceneObject* model = RootCharacter.Get()) {
        // The solid capsule is the zombie's body for the aim; death takes it away.
        for (const auto& component : model->Components()) {
            auto* capsule = dynamic_cast<CapsuleCollider*>(component.get());
            // Trigger capsules are passed over and the search stops at the first solid one, so
            // EndDeath disables just that collider.
            if (capsule && !capsule->IsTrigger) {
                _capsule = capsule;
                break;
            }
        }
    }
}

void Zombie::OnFirstFrame() {
    Player* player = Player::Instance();
    PlayerObj = player;
    PlayerShooter = player ? player->Object().GetComponent<ShootableParent>() : nullptr;
    // These draws, and the offset below, come from the world's shared generator, so reordering
    // them changes which zombie gets what from a given random sequence.
    SetDeathAnim();
    SetAttackAnim();
    SetWalkAnim();
    // Drawn before the animator is checked, so a zombie without one uses up as many random values.
    const float offset = GetWorld().GetRandom().Value();
    if (Animator* animator = Anim.Get()) animator->SetFloat(_offsetId, offset);
    // Called at once so that the zombie has a place to head for before the first repeated call,
    // two seconds later.
    UpdateTarget();
    CallRepeating(FirstUpdateDelay, UpdateInterval, [this] { UpdateTarget(); });
}

// The limits are cumulative: 0.15 for Death2, the next 0.15 for Death3, the next 0.55 for
// DeathExplosion1 and the rest for Death1. A draw of 0.2 fails the first test, passes the second
// and gives Death3. An ordinary death can therefore use an explosion clip.
void Zombie::SetDeathAnim() {
    const float r = GetWorld().GetRandom().Value();
    if (r < 0.15f)
        _deathAnim = Death2;
    else if (r < 0.3f)
        _deathAnim = Death3;
    else if (r < 0.85f)
        _deathAnim = DeathExplosion1;
    else
        _deathAnim = Death1;
}

// Drawn once, so a zombie goes back to the same strike after each hit reaction.
void Zombie::SetAttackAnim() {
    _attackAnim = GetWorld().GetRandom().Value() < 0.5f ? Attack1 : Attack2;
}

// Draws below 0.8 give Walk2 at 1.5 units a second, the others Walk5 at 0.5. Speed from the level
// data is overwritten either way.
void Zombie::SetWalkAnim() {
    if (GetWorld().GetRandom().Value() < 0.8f) {
        _walkAnim = Walk2;
        Speed = FastWalkSpeed;
    } else {
        _walkAnim = Walk5;
        Speed = SlowWalkSpeed;
    }
}

void Zombie::OnFrame() {
    if (_dead) {
        // Asked again until a death clip plays: a transition under way may swallow the first request.
        if (ClipInitial() != 'D') SetAnimation(_deathAnim);
        // Death ends movement, facing and the model pose reset alike.
        return;
    }
    // Runs before ZombieBehavior, so the start is noticed and acted on in the same frame.
    WaitForGameStart();
    ZombieBehavior();
}

void Zombie::WaitForGameStart() {
    // _started is never cleared: a zombie that has started keeps going when the game leaves Play.
    if (_started || !IsPlaying()) return;
    _started = true;
    SetAnimation(_walkAnim);
}

void Zombie::ZombieBehavior() {
    if (!_started) return;
    // No playing clip gives 0, which also counts as not walking.
    if (ClipInitial() != 'W') {
        FaceOrigin();
    } else if (ZombieTarget* target = _target.Get()) {
        Transform& transform = GetTransform();
        const glm::vec3 place = PlacePosition(*target);
        const glm::vec3 away = transform.GetPosition() - place;
        // Measured before this frame's step, so arrival is judged from where the zombie stood when
        // the frame began. The limit of 0.1 is squared, which makes about 0.32 units. For the
        // step, Speed 1.5, deltaTime 0.02 and a distance of 3 give a factor of 0.01 on a vector 3
        // long, so 0.03 units.
        const float distanceSquared = glm::dot(away, away);
        const float length = glm::sqrt(distanceSquared);
        // Straight at the place; a step past it comes back on the next frame.
        if (length > 1e-5f) transform.Translate(-(Speed * GetTime().deltaTime / length) * away);
        if (distanceSquared >= ArrivalDistanceSquared) {
            transform.LookAt(place);
        } else if (!target->IsOccupied()) {
            // From here on the place is occupied, so frames in which the walk clip still plays
            // neither claim it nor set the trigger again. A zombie that finds it held by another
            // waits for UpdateTarget to redirect it.
            target->Occupied = &Object();
            const int index = target->GetIndex();
            const ZombieTargets* places = ZombieTargets::Instance();
            // With AttackingPositions at 4, places 0 to 3 are for attacking and 4 is the first
            // waiting place. Without a ZombieTargets every place leads to Idle.
            const bool attackPlace = places && index < places->AttackingPositions;
            Trace::Write("place_taken", {{"place", index}, {"attack", attackPlace}});
            SetTrigger(attackPlace ? _attackAnim : Idle);
        }
    }
    ResetModelPose();
}

void Zombie::UpdateTarget() {
    if (_dead) return;
    const ZombieTargets* places = ZombieTargets::Instance();
    ZombieTarget* free = places ? places->GetTarget() : nullptr;
    const ZombieTarget* current = _target.Get();
    if (!current) {
        // May be null when nothing is free; the next call then comes back to this branch and tries
        // again.
        _target = free;
        return;
    }
    if (current->IsOccupied()) {
        // A zombie standing on its own place keeps it, even a waiting place when an attack place
        // falls free. One beaten to its place takes the free one, or none.
        if (current->Occupied.Get() != &Object()) _target = free;
        return;
    }
    // Still on its way. Only a zombie heading for a waiting place moves up to a better one.
    const int index = current->GetIndex();
    if (!places || index < places->AttackingPositions) return;
    // The place it is heading for is itself still free and may be the one returned, so only a
    // strictly lower index causes a switch: heading for 6, it changes to 2 but not to 6.
    if (free && free->GetIndex() < index) {
        _target = free;
        SetTrigger(Walk2);
    }
}

void Zombie::Attack() {
    ShootableParent* player = PlayerShooter.Get();
    if (!player) return;
    // The attack clips go on striking after the player's death; those blows land on nothing and are
    // not traced as strikes.
    const bool lands = player->IsAlive() && !player->IsProtected();
    // Has to follow the reading of `lands`, since a killing blow clears IsAlive. The call is made
    // even for a blow that does not land, because TakeDamage ignores it by itself; the life traced
    // below is what remains afterwards.
    player->TakeDamage(DamagePerAttack);
    const glm::vec3 position = GetTransform().GetPosition();
    if (lands) {
        Trace::Write(
            "zombie_strike",
            {{"x", position.x}, {"z", position.z}, {"damage", DamagePerAttack}, {"life", player->GetLife()}});
    }
    if (Player* view = PlayerObj.Get()) view->LocateDamage(position);
}

void Zombie::Damage() {
    if (!IsHitClipPlaying()) SetAnimation(Hit);
}

// Death is tested first, because the hit reaction's end event can still arrive after the zombie
// has died.
void Zombie::ResumeAnimation() {
    if (_dead)
        SetAnimation(_deathAnim);
    else if (HoldsTarget())
        SetAnimation(_attackAnim);
    else
        // Also a zombie that has no place at all: it walks on until one falls free.
        SetAnimation(_walkAnim);
}

void Zombie::Dead() {
    if (!BeginDeath()) return;
    SetAnimation(_deathAnim);
    EndDeath(false);
}

void Zombie::DeadExplosion(const glm::vec3& source) {
    if (!BeginDeath()) return;
    GetTransform().LookAt(source);
    // Draws below 0.25 give DeathExplosion2, which SetDeathAnim never picks.
    SetAnimation(GetWorld().GetRandom().Value() < 0.25f ? DeathExplosion2 : DeathExplosion1);
    EndDeath(true);
}

// The _dead flag makes sure a zombie is removed from the enemy count and pays its points once
// only. CancelCalls stops the repeated UpdateTarget and must run before EndDeath schedules the
// removal, or it would cancel that too.
bool Zombie::BeginDeath() {
    if (_dead) return false;
    _dead = true;
    CancelCalls();
    return true;
}

void Zombie::EndDeath(bool explosive) {
    if (CapsuleCollider* capsule = _capsule.Get()) capsule->SetEnabled(false);
    if (EnemiesManager* enemies = EnemiesManager::Instance()) enemies->RemoveEnemy();
    // A zombie that was only on its way must not clear the place, which another may hold. A held
    // place is freed at death rather than at removal, so others can claim it while the body is
    // still there.
    if (HoldsTarget()) {
        ZombieTarget* target = _target.Get();
        target->Occupied = nullptr;
        Trace::Write("place_freed", {{"place", target->GetIndex()}});
    }
    CallLater(RemovalDelay, [this] { DestroyMe(); });
    const int points = _isGiant ? PointsGiant : PointsNormal;
    const glm::vec3 position = GetTransform().GetPosition();
    Trace::Write("zombie_death", {{"x", position.x},
                                  {"z", position.z},
                                  {"explosive", explosive},
                                  {"giant", _isGiant},
                                  {"points", points}});
    if (CollectibleFXManager* icons = CollectibleFXManager::Instance()) icons->TriggerBonus(position, points);
}

void Zombie::DestroyMe() {
    GetWorld().Destroy(Object());
}

void Zombie::SetAnimation(Trigger trigger) {
    Animator* animator = Anim.Get();
    if (!animator) return;
    // The reset drops a flinch still waiting to play. It must come before the set: in the other
    // order, a request for Hit would cancel itself.
    animator->ResetTrigger(_triggerIds[Hit]);
    animator->SetTrigger(_triggerIds[trigger]);
}

void Zombie::SetTrigger(Trigger trigger) {
    if (Animator* animator = Anim.Get()) animator->SetTrigger(_triggerIds[trigger]);
}

char Zombie::ClipInitial() const {
    const Animator* animator = Anim.Get();
    // The result is 0 or more only if there is an animator, so the check below also guards the use
    // of the pointer.
    const int clip = animator ? animator->GetCurrentClip(0) : -1;
    if (clip < 0) return 0;
    const std::string& name = animator->GetController()->Clips()[static_cast<std::size_t>(clip)].name;
    return name.empty() ? 0 : name.front();
}

bool Zombie::IsHitClipPlaying() const {
    const Animator* animator = Anim.Get();
    // The test of _hitClip keeps an unknown hit clip, -1, from matching an animator that reports
    // no clip.
    return animator && _hitClip >= 0 && animator->GetCurrentClip(0) == _hitClip;
}

void Zombie::FaceOrigin() {
    Transform& transform = GetTransform();
    // Turning a root object to the origin from where it last turned, while it still has the rotation
    // that turn gave, gives that rotation again: the sums are skipped.
    const bool root = Object().GetParent() == nullptr;
    if (root && _faced && transform.GetLocalPosition() == _facedFrom &&
        transform.GetLocalRotation() == _facedRotation)
        return;
    transform.LookAt(glm::vec3(0.0f));
    // A child object is never marked as faced, since its parent can move it without changing its
    // local position; it turns anew on each call.
    _faced = root;
    _facedFrom = transform.GetLocalPosition();
    _facedRotation = transform.GetLocalRotation();
}

void Zombie::ResetModelPose() {
    // The clips never carry the model away from the zombie's own place. The identity needs no
    // normalising, so it is written only over another rotation.
    if (SceneObject* model = RootCharacter.Get()) {
        Transform& transform = model->GetTransform();
        // Written on every call that finds a model, unlike the rotation below.
        transform.SetLocalPosition(glm::vec3(0.0f));
        const glm::quat identity(1.0f, 0.0f, 0.0f, 0.0f);
        if (transform.GetLocalRotation() != identity) transform.SetLocalRotation(identity);
    }
}

// Returns a reference to the cached member, which a later call may overwrite; ZombieBehavior keeps
// a copy.
const glm::vec3& Zombie::PlacePosition(const ZombieTarget& place) {
    const Transform& transform = place.GetTransform();
    if (_placeRead != place.Id() || transform.WorldMark() > _placeMark) {
        _placePosition = transform.GetPosition();
        // Takes the latest mark of all transforms, so only a change made after this reading can
        // exceed it.
        _placeMark = Transform::LatestMark();
        _placeRead = place.Id();
    }
    return _placePosition;
}

ZombieTarget* Zombie::GetTarget() const {
    return _target.Get();
}

// Heading for a place is not holding it: Occupied must name this zombie's own object. A target
// that no longer exists gives false.
bool Zombie::HoldsTarget() const {
    const ZombieTarget* target = _target.Get();
    return target && target->Occupied.Get() == &Object();
}

}  // namespace holdout
