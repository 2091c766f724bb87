#include "platform/physics/Physics.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Prefetch.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/BodyEntry.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderEntry.h"
#include "platform/physics/PhysicsQueries.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Content.h"
#include "platform/scene/LoadError.h"

namespace holdout {

// Sections: the frame; queries; entering and leaving; placing colliders; reading the scene; around the
// steps (moves, fast bodies, writing back).

namespace {

// A compound child's pose in its body is computed from two world poses, so it differs in the last bits
// from frame to frame; only a real change rebuilds it.
constexpr float PoseTolerance = 1e-5f;

// How far ahead ReadScene asks for a collider's entry, its parts, and its object.
constexpr std::size_t EntriesAhead = 12;
constexpr std::size_t PartsAhead = 8;
constexpr std::size_t ObjectsAhead = 4;
constexpr std::size_t ParentsAhead = 2;
// The part of an entry that the read of a collider that did not move checks.
constexpr std::size_t StillCheckBytes = offsetof(ColliderEntry, layer) + sizeof(ColliderEntry::layer);

// Asks for every cache line of an object.
template <typename T>
void PrefetchAll(const T& object) {
    PrefetchLines(&object, sizeof(T));
}

// A quaternion and its negative are the same rotation, so the dot product is taken without its
// sign; it is 1 for equal rotations.
bool Near(const Pose& a, const Pose& b) {
    const glm::vec3 dp = glm::abs(a.position - b.position);
    const glm::vec3 ds = glm::abs(a.scale - b.scale);
    const float dq = 1.0f - std::abs(glm::dot(a.rotation, b.rotation));
    return std::max({dp.x, dp.y, dp.z, ds.x, ds.y, ds.z}) <= PoseTolerance && dq <= PoseTolerance;
}

// Removes an entry without shifting the others: the last one moves into the free slot and its
// `slot` is corrected. Removing slot 1 of 4 puts the entry from slot 3 at 1, so list order is not
// entry order. The removed entry is destroyed on return and must not be used afterwards.
template <typename Entry>
void SwapRemove(std::vector<std::unique_ptr<Entry>>& list, Entry& entry) {
    const std::size_t slot = entry.slot;
    assert(slot < list.size() && list[slot].get() == &entry && "physics entries out of step");
    const std::unique_ptr<Entry> removed = std::move(list[slot]);
    if (slot + 1 != list.size()) {
        list[slot] = std::move(list.back());
        list[slot]->slot = slot;
    }
    list.pop_back();
}

LayerCollisionMatrix::Rows ReadMatrix(const Content& content) {
    const std::string path = Content::AssetPath(LayerCollisionMatrix::Name);
    if (!content.Files().Exists(path)) return LayerCollisionMatrix::AllMeet();
    const auto* matrix =
        dynamic_cast<const LayerCollisionMatrix*>(&content.GetAsset(LayerCollisionMatrix::Name));
    if (!matrix)
        throw LoadError(content.Files().Describe(path), "/class",
                        std::string("expected a ") + LayerCollisionMatrix::Name + " asset");
    return matrix->GetRows();
}

// A kinematic body may have any mass; only a dynamic one needs a mass above 0.
BodySettings SettingsOf(const RigidBody& body) {
    const BodySettings settings = BodySettings::Of(body);
    assert((settings.kinematic || settings.mass > 0.0f) && "a rigid body's Mass must be above 0");
    return settings;
}

}  // namespace

Physics::Physics(World& world)
    : _world(world), _meets(ReadMatrix(world.GetContent())), _bullet(std::make_unique<BulletWorld>(_meets)) {}

Physics::~Physics() {
    // Colliders and bodies keep a pointer to this object while they are in physics, so each must
    // have left through Remove first.
    assert(_colliders.empty() && _bodies.empty() && "colliders or bodies outlived their world");
}

// ---- The frame ------------------------------------------------------------------------------------

void Physics::BeginFrame() {
    ReadScene();
}

void Physics::AfterFrame() {
    ReadScene();
    _unsteppedTime += _world.GetTime().deltaTime;
    // A tiny tolerance, so that a frame of exactly one step (in float) is one step.
    constexpr double Tolerance = 1e-7;
    const int steps =
        std::min(MaxStepsPerFrame, static_cast<int>((_unsteppedTime + Tolerance) / StepSeconds));
    if (steps > 0) {
        ApplyMoves();
        for (int i = 0; i < steps; ++i) {
            SweepFastBodies();
            _bullet->Step(StepSeconds);
            _touching.clear();
            _bullet->FindTouching(_touching, ++_steps);
            _contacts.Update(_touching);
        }
        _unsteppedTime = std::max(0.0, _unsteppedTime - steps * static_cast<double>(StepSeconds));
        if (_unsteppedTime + Tolerance >= StepSeconds) _unsteppedTime = 0.0;
        WriteBack();
    }
    _contacts.Deliver();
}

void Physics::SyncTransforms() {
    ReadScene();
}

glm::vec3 Physics::GetGravity() const {
    return ToGlm(_bullet->Dynamics().getGravity());
}

void Physics::SetGravity(const glm::vec3& gravity) {
    _bullet->Dynamics().setGravity(ToBullet(gravity));
}

// ---- Queries --------------------------------------------------------------------------------------

bool Physics::Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask, RaycastHit& hit,
                      QueryTriggers triggers) const {
    return CastRay(_bullet->Dynamics(), ray, maxDistance, layerMask, triggers == QueryTriggers::Collide, hit);
}

int Physics::OverlapSphere(const glm::vec3& centre, float radius, std::uint32_t layerMask,
                           std::vector<Collider*>& out, QueryTriggers triggers) const {
    // `_found` is a member reused from call to call, so two of these queries must not run at the
    // same time.
    _found.clear();
    holdout::OverlapSphere(_bullet->Dynamics(), centre, radius, layerMask, triggers == QueryTriggers::Collide,
                           _found);
    out.clear();
    for (const ColliderEntry* entry : _found) out.push_back(entry->collider);
    return static_cast<int>(out.size());
}

bool Physics::Sweep(const CharacterMover& mover, const glm::vec3& centre, const glm::vec3& delta,
                    float& fraction, glm::vec3& normal) const {
    assert(mover._entry && "only a running mover sweeps");
    return SweepShape(_bullet->Dynamics(), static_cast<const btConvexShape&>(*mover._entry->shape),
                      mover.Object(), mover._entry->meets, centre, mover.GetTransform().GetRotation(), delta,
                      fraction, normal);
}

// ---- Entering and leaving -------------------------------------------------------------------------

void Physics::Add(Collider& collider) {
    assert(!collider._entry && "a collider entered physics twice");
    auto owned = std::make_unique<ColliderEntry>(collider, _nextNumber++);
    ColliderEntry& entry = *owned;
    entry.standalone = dynamic_cast<const CharacterMover*>(&collider) != nullptr;
    entry.slot = _colliders.size();
    _colliders.push_back(std::move(owned));
    _contacts.ReserveForgotten(_colliders.size());
    collider._entry = &entry;
    collider._physics = this;
    Place(entry);
}

void Physics::Remove(Collider& collider) {
    ColliderEntry& entry = *collider._entry;
    // Its collision object, its shape and the entry that takes its place in the list lie apart in memory,
    // each found from the entry: they are asked for at once, so that a teardown's removals wait on them
    // together rather than one after another.
    if (entry.object) PrefetchAll(*entry.object);
    __builtin_prefetch(entry.shape.get());
    __builtin_prefetch(_colliders.back().get(), 1);
    _contacts.Forget(entry);
    Unplace(entry);
    collider._entry = nullptr;
    collider._physics = nullptr;
    SwapRemove(_colliders, entry);
}

void Physics::Add(RigidBody& body) {
    assert(!body._entry && "a rigid body entered physics twice");
    auto owned = std::make_unique<BodyEntry>(body, _nextNumber++, Pose::World(body.GetTransform()));
    BodyEntry& entry = *owned;
    entry.slot = _bodies.size();
    _bodies.push_back(std::move(owned));
    body._entry = &entry;
    body._physics = this;
    entry.Apply(SettingsOf(body), GetGravity());
    // Remove stores the velocities in the same fields, so a body switched off and on again carries
    // on as it was. The component keeps angular velocity in degrees, Bullet in radians.
    entry.rigid->setLinearVelocity(ToBullet(body._velocity));
    entry.rigid->setAngularVelocity(ToBullet(glm::radians(body._angularVelocity)));
    _bullet->AddBody(*entry.rigid);

    // Colliders already running on the object or below it become part of the body (unless a nearer
    // body holds them).
    std::vector<Collider*> below;
    body.Object().GetComponentsInChildren(below);
    for (Collider* collider : below) {
        ColliderEntry* placed = collider->_entry;
        // Colliders that are not running are passed over: they find the body themselves when they
        // enter. FindBody can return this body only because `_entry` was set above.
        if (!placed || placed->standalone || placed->body == &entry || FindBody(*collider) != &entry)
            continue;
        Unplace(*placed);
        Place(*placed);
    }
}

void Physics::Remove(RigidBody& body) {
    BodyEntry& entry = *body._entry;
    // Read while the rigid body still exists, as the entry that owns it is freed below.
    body._velocity = ToGlm(entry.rigid->getLinearVelocity());
    body._angularVelocity = glm::degrees(ToGlm(entry.rigid->getAngularVelocity()));
    _bullet->RemoveBody(*entry.rigid);
    // Cleared before the colliders are placed again; otherwise FindBody would find this body once
    // more.
    body._entry = nullptr;
    body._physics = nullptr;
    // Its colliders go to the next body up, or become static.
    const std::vector<ColliderEntry*> attached = entry.colliders;
    // The loop walks a copy because Unplace erases each collider from the body's own list.
    for (ColliderEntry* collider : attached) {
        Unplace(*collider);
        Place(*collider);
    }
    SwapRemove(_bodies, entry);
}

// ---- Placing colliders ----------------------------------------------------------------------------

BodyEntry* Physics::FindBody(const Collider& collider) const {
    for (const SceneObject* object = &collider.Object(); object; object = object->GetParent()) {
        for (const auto& component : object->Components()) {
            const auto* body = dynamic_cast<const RigidBody*>(component.get());
            // `_entry` is set only while a body is in physics, so one that is switched off is
            // passed over and the search goes on upwards.
            if (body && body->_entry) return body->_entry;
        }
    }
    return nullptr;
}

void Physics::Place(ColliderEntry& entry) {
    const Collider& collider = *entry.collider;
    entry.built = collider.Shape();
    entry.trigger = collider.IsTrigger;
    entry.layer = collider.Object().GetLayer();
    entry.meets = MeetsOf(entry.layer);
    entry.readMark = Transform::LatestMark();
    const Pose world = Pose::World(collider.GetTransform());
    BodyEntry* body = entry.standalone ? nullptr : FindBody(collider);
    entry.body = body;
    if (body) body->colliders.push_back(&entry);

    if (body && !entry.trigger) {
        body->scenePose = Pose::World(body->body->GetTransform());
        entry.pose = &collider.Object() == &body->body->Object()
                         ? Pose{glm::vec3(0.0f), glm::quat(1, 0, 0, 0), world.scale}
                         : world.RelativeTo(body->scenePose);
        entry.BuildShape(entry.pose.scale);
        body->compound->addChildShape(entry.CentreTransform(), entry.shape.get());
        Rebuild(*body);
        return;
    }
    entry.pose = world;
    entry.BuildShape(world.scale);
    entry.object = std::make_unique<btCollisionObject>();
    entry.object->setCollisionShape(entry.shape.get());
    entry.object->setUserPointer(&entry);
    entry.object->setUserIndex(ColliderEntryKind);
    entry.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                    (entry.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    entry.object->setWorldTransform(entry.CentreTransform());
    _bullet->AddObject(*entry.object);
}

void Physics::Unplace(ColliderEntry& entry) {
    BodyEntry* body = entry.body;
    if (body) std::erase(body->colliders, &entry);
    entry.body = nullptr;
    if (entry.object) {
        _bullet->RemoveObject(*entry.object);
        entry.object.reset();
    } else if (body) {
        body->compound->removeChildShape(entry.shape.get());
        Rebuild(*body);
    }
    entry.shape.reset();
}

void Physics::Rebuild(BodyEntry& body) {
    // Bullet takes a body's mass, kind and shape as they are when it enters the world.
    const bool inWorld = body.rigid->isInWorld();
    if (inWorld) _bullet->RemoveBody(*body.rigid);
    body.layers = 0;
    body.meets = 0;
    for (const ColliderEntry* collider : body.colliders) {
        if (!collider->InCompound()) continue;
        body.layers |= collider->LayerBit();
        body.meets |= collider->meets;
    }
    body.compound->recalculateLocalAabb();
    body.Apply(SettingsOf(*body.body), GetGravity());
    if (inWorld) _bullet->AddBody(*body.rigid);
}

// ---- Reading the scene ----------------------------------------------------------------------------

void Physics::ReadScene() {
    // Bodies first: their colliders' poses are taken relative to them.
    for (const auto& body : _bodies) ReadBody(*body);
    // A horde's colliders lie all over memory, and reading one is a chain of loads (entry, collider,
    // object and transform, collision object), so each waits on the one before. Asking for the colliders
    // a few places ahead, one link per distance, lets those loads overlap. Each link is asked for whole:
    // an entry, a collider, a collision object or a scene object spans a few cache lines, and a read that
    // moves the collider touches most of them. A child collider's read also walks its parent (its pose
    // and change mark). A moved one's bounds come from its entry, so its shape is not asked for.
    //
    // When no local pose has changed since the last read (a second read in one frame, or a sync with
    // nothing moved), a collider can only have changed by a new parent or an edit of its fields or layer:
    // its collision object is then left alone, and of its entry only what that check reads is asked for.
    // That is most of the bytes, and the read is paced by how many lines it asks for.
    const bool still = Transform::LatestMark() == _readThrough;
    const std::size_t entryBytes = still ? StillCheckBytes : sizeof(ColliderEntry);
    const std::size_t count = _colliders.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + EntriesAhead < count) PrefetchLines(_colliders[i + EntriesAhead].get(), entryBytes);
        if (i + PartsAhead < count) {
            const ColliderEntry& ahead = *_colliders[i + PartsAhead];
            PrefetchAll(*ahead.collider);
            if (ahead.object && !still) PrefetchAll(*ahead.object);
        }
        if (i + ObjectsAhead < count) PrefetchAll(_colliders[i + ObjectsAhead]->collider->Object());
        if (i + ParentsAhead < count) {
            if (const SceneObject* parent = _colliders[i + ParentsAhead]->collider->Object().GetParent())
                PrefetchAll(*parent);
        }
        ReadCollider(*_colliders[i]);
    }
    _readThrough = Transform::LatestMark();
}

void Physics::ReadBody(BodyEntry& body) {
    if (BodySettings::Of(*body.body) != body.applied) Rebuild(body);
    const Transform& source = body.body->GetTransform();
    if (source.WorldMark() <= body.readMark) return;
    body.readMark = Transform::LatestMark();
    const Pose pose = Pose::World(source);
    body.scenePose = pose;
    if (pose == body.pose) return;
    // Moved by its transform: the body is placed there (a kinematic one gets the velocity of the move).
    body.pose = pose;
    const btTransform transform = ToBullet(pose.position, pose.rotation);
    body.rigid->setWorldTransform(transform);
    if (!body.applied.kinematic) {
        body.rigid->setInterpolationWorldTransform(transform);
        body.rigid->activate(true);
    }
    _bullet->UpdateBounds(*body.rigid);
}

void Physics::ReadCollider(ColliderEntry& entry) {
    const Collider& collider = *entry.collider;
    if (collider.IsTrigger != entry.trigger) {
        // Its pairs were of the other kind: they end without notices, and start again as the new kind.
        _contacts.Forget(entry);
        Unplace(entry);
        Place(entry);
        return;
    }
    if (collider.Object().GetLayer() != entry.layer) {
        // Bullet settles which pairs may meet as they form: the collider is placed again, and its pairs
        // that no longer meet end (with exits) at the next step.
        Unplace(entry);
        Place(entry);
        return;
    }
    const ColliderShape shape = collider.Shape();
    const Transform& transform = collider.GetTransform();
    // A body's compound children are read after the body, relative to its pose as read now.
    const bool moved = transform.WorldMark() > entry.readMark;
    if (!moved && shape == entry.built) return;
    entry.readMark = Transform::LatestMark();
    const Pose world = Pose::World(transform);
    if (entry.InCompound()) {
        BodyEntry& body = *entry.body;
        const bool onBody = &collider.Object() == &body.body->Object();
        const Pose local = onBody ? Pose{glm::vec3(0.0f), glm::quat(1, 0, 0, 0), world.scale}
                                  : world.RelativeTo(body.scenePose);
        const bool reshaped = shape != entry.built || local.scale != entry.pose.scale;
        if (!reshaped && Near(local, entry.pose)) return;
        btCompoundShape& compound = *body.compound;
        if (reshaped) {
            compound.removeChildShape(entry.shape.get());
            entry.built = shape;
            entry.pose = local;
            entry.BuildShape(local.scale);
            compound.addChildShape(entry.CentreTransform(), entry.shape.get());
            Rebuild(body);
            return;
        }
        entry.pose = local;
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            if (compound.getChildShape(i) == entry.shape.get())
                compound.updateChildTransform(i, entry.CentreTransform());
        }
        _bullet->UpdateBounds(*body.rigid);
        return;
    }
    if (shape == entry.built && world == entry.pose) return;
    if (shape != entry.built || world.scale != entry.pose.scale) {
        // Bullet keeps what it worked out for an object's shape: the object leaves the world meanwhile.
        _bullet->RemoveObject(*entry.object);
        entry.built = shape;
        entry.BuildShape(world.scale);
        entry.object->setCollisionShape(entry.shape.get());
        entry.pose = world;
        entry.object->setWorldTransform(entry.CentreTransform());
        _bullet->AddObject(*entry.object);
        return;
    }
    entry.pose = world;
    entry.object->setWorldTransform(entry.CentreTransform());
    _bullet->UpdateBounds(*entry.object);
}

// ---- Around the steps -----------------------------------------------------------------------------

void Physics::ApplyMoves() {
    for (const auto& owned : _bodies) {
        BodyEntry& body = *owned;
        if (!body.movePosition && !body.moveRotation) continue;
        // Starts from where the rigid body is, so a request for only a position keeps the
        // rotation, and the other way round. As the scene has just been read, a requested move
        // wins over a transform set in the same frame.
        btTransform transform = body.rigid->getWorldTransform();
        if (body.movePosition) transform.setOrigin(ToBullet(*body.movePosition));
        if (body.moveRotation) transform.setRotation(ToBullet(*body.moveRotation));
        // Each request is used once, even if several steps follow in this frame.
        body.movePosition.reset();
        body.moveRotation.reset();
        body.rigid->setWorldTransform(transform);
        if (!body.applied.kinematic) {
            body.rigid->setInterpolationWorldTransform(transform);
            body.rigid->activate(true);
        }
        _bullet->UpdateBounds(*body.rigid);
        // Tells WriteBack to copy the pose to the scene, which it otherwise skips for kinematic
        // and sleeping bodies.
        body.moved = true;
    }
}

void Physics::SweepFastBodies() {
    for (const auto& owned : _bodies) {
        BodyEntry& body = *owned;
        btRigidBody& rigid = *body.rigid;
        if (body.applied.kinematic || body.sweepMotion <= 0.0f || !rigid.isActive()) continue;
        const btVector3 motion = rigid.getLinearVelocity() * StepSeconds;
        if (motion.length2() <= body.sweepMotion * body.sweepMotion) continue;
        btVector3 low;
        btVector3 high;
        rigid.getAabb(low, high);
        const btSphereShape sphere(body.sweepRadius);
        float fraction = 1.0f;
        glm::vec3 normal;
        if (!SweepShape(_bullet->Dynamics(), sphere, body.body->Object(), body.meets,
                        ToGlm(0.5f * (low + high)), glm::quat(1, 0, 0, 0), ToGlm(motion), fraction, normal))
            continue;
        // Placed where the sphere meets the obstacle, the body overlaps it a little: the step finds the
        // contact and stops it there.
        btTransform placed = rigid.getWorldTransform();
        placed.setOrigin(placed.getOrigin() + motion * fraction);
        rigid.setWorldTransform(placed);
        rigid.setInterpolationWorldTransform(placed);
        _bullet->UpdateBounds(rigid);
    }
}

void Physics::WriteBack() {
    for (const auto& owned : _bodies) {
        BodyEntry& body = *owned;
        const bool moved = body.moved;
        body.moved = false;
        if (body.applied.kinematic ? !moved : !(moved || body.rigid->isActive())) continue;
        const btTransform& transform = body.rigid->getWorldTransform();
        Transform& target = body.body->GetTransform();
        target.SetPosition(ToGlm(transform.getOrigin()));
        target.SetRotation(ToGlm(transform.getRotation()));
        // What the transform holds now, to the last bit, so that the next read sees no move.
        body.pose = Pose::World(target);
        body.scenePose = body.pose;
        body.readMark = Transform::LatestMark();
    }
}

}  // namespace holdout
