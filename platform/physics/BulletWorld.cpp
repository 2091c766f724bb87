/*
 * Owns the Bullet world, decides which objects may meet and reports the contacts of a step. Bullet
 * asks PairFilter when bounds begin to overlap and Dispatcher when it is about to compute contacts
 * for a pair; both reduce the objects to a Side and share MayTouch. Step leaves its contacts in
 * the dispatcher's manifolds, where FindTouching reads them and WakeTouching finds the bodies to
 * wake before a removal. Objects must be removed before this world is destroyed.
 */
#include "platform/physics/BulletWorld.h"

#include <cassert>

#include <btBulletDynamicsCommon.h>

#include "platform/core/SceneObject.h"
#include "platform/physics/BodyEntry.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderEntry.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/RigidBody.h"

namespace holdout {

namespace {

constexpr float Gravity = -9.81f;

// One side of a pair as the pair rules see it.
struct Side {
    const BodyEntry* owner;
    const SceneObject* object;
    bool trigger;
    bool dynamic;
    // Worth looking at this step: a trigger, or an awake body.
    bool awake;
};

// The user index tells what the user pointer points to, so both must be set before an object
// enters the world; any index other than BodyEntryKind is read as a ColliderEntry.
Side SideOf(const btCollisionObject& object) {
    if (object.getUserIndex() == BodyEntryKind) {
        const auto* body = static_cast<const BodyEntry*>(object.getUserPointer());
        return Side{body, &body->body->Object(), false, !body->applied.kinematic, object.isActive()};
    }
    const auto* entry = static_cast<const ColliderEntry*>(object.getUserPointer());
    return Side{entry->body, &entry->collider->Object(), entry->trigger, false, entry->trigger};
}

bool MayTouch(const Side& a, const Side& b) {
    // The null test matters for colliders without a body: without it, two ownerless triggers would
    // count as parts of one body and never meet.
    if (a.object == b.object || (a.owner && a.owner == b.owner)) return false;
    return a.trigger || b.trigger || a.dynamic || b.dynamic;
}

class PairFilter final : public btOverlapFilterCallback {
public:
    // Once installed, this callback replaces Bullet's own group and mask test.
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        return MayTouch(SideOf(*static_cast<const btCollisionObject*>(proxy0->m_clientObject)),
                        SideOf(*static_cast<const btCollisionObject*>(proxy1->m_clientObject)));
    }
};

class Dispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;

    // Bullet's own version skips a pair when both sides are inactive. AddObject puts triggers to
    // sleep, so a trigger with a sleeping body in it would be skipped; awake in Side keeps that
    // pair going.
    bool needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) override {
        const Side a = SideOf(*body0);
        const Side b = SideOf(*body1);
        return MayTouch(a, b) && (a.awake || b.awake);
    }
};

}  // namespace

// Members hold pointers to those declared above them, so the order matters: the world is built
// last and destroyed first.
struct BulletWorld::Parts {
    btDefaultCollisionConfiguration configuration;
    Dispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    PairFilter filter;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

BulletWorld::BulletWorld() : _parts(std::make_unique<Parts>()) {
    _parts->world.setGravity(btVector3(0.0f, Gravity, 0.0f));
    // Static colliders are given new bounds when they move; only awake bodies need them every step.
    _parts->world.setForceUpdateAllAabbs(false);
    _parts->broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&_parts->filter);
}

BulletWorld::~BulletWorld() {
    assert(_parts->world.getNumCollisionObjects() == 0 && "collision objects outlived the physics");
}

btDiscreteDynamicsWorld& BulletWorld::Dynamics() const {
    return _parts->world;
}

void BulletWorld::AddObject(btCollisionObject& object) {
    // Never simulated, so never woken: their bounds change only through UpdateBounds.
    object.forceActivationState(ISLAND_SLEEPING);
    _parts->world.addCollisionObject(&object);
}

void BulletWorld::RemoveObject(btCollisionObject& object) {
    // Before the removal, because that drops the manifolds the search reads.
    WakeTouching(object);
    _parts->world.removeCollisionObject(&object);
}

void BulletWorld::AddBody(btRigidBody& body) {
    // Bullet gives a dynamic body the world's gravity here unless BT_DISABLE_WORLD_GRAVITY is set,
    // as BodyEntry::Apply does for bodies without gravity.
    _parts->world.addRigidBody(&body);
}

void BulletWorld::RemoveBody(btRigidBody& body) {
    WakeTouching(body);
    _parts->world.removeRigidBody(&body);
}

// Steps skip the bounds of sleeping objects, so a moved static collider would go on being paired
// at its old place without this call.
void BulletWorld::UpdateBounds(btCollisionObject& object) {
    _parts->world.updateSingleAabb(&object);
}

void BulletWorld::Step(float seconds) {
    // With 0 substeps Bullet makes one step of exactly this length, instead of saving up time and
    // interpolating between fixed steps.
    _parts->world.stepSimulation(seconds, 0, seconds);
}

void BulletWorld::WakeTouching(const btCollisionObject& object) {
    const int count = _parts->dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* manifold = _parts->dispatcher.getManifoldByIndexInternal(i);
        // A manifold can exist while only the bounds overlap; without contact points nothing rests
        // on the object.
        if (manifold->getNumContacts() == 0) continue;
        const btCollisionObject* other = manifold->getBody0() == &object   ? manifold->getBody1()
                                         : manifold->getBody1() == &object ? manifold->getBody0()
                                                                           : nullptr;
        if (other && other->getUserIndex() == BodyEntryKind)
            const_cast<btCollisionObject*>(other)->activate(true);
    }
}

void BulletWorld::FindTouching(std::vector<TouchingPair>& out) const {
    const int count = _parts->dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* manifold = _parts->dispatcher.getManifoldByIndexInternal(i);
        // Points are resolved one by one, since those of a compound body can lie on different
        // colliders. The same two colliders can therefore be appended several times.
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            ColliderEntry* a = EntryOf(*manifold->getBody0(), point.m_index0);
            ColliderEntry* b = EntryOf(*manifold->getBody1(), point.m_index1);
            if (!a || !b) continue;
            // Bullet's normal points from the second object to the first.
            glm::vec3 normal = ToGlm(point.m_normalWorldOnB);
            // The lower number goes first, so a pair reads the same whichever way round Bullet
            // holds it. Turning the normal keeps it pointing from second to first: (0, 1, 0)
            // becomes (0, -1, 0) after the swap.
            if (b->number < a->number) {
                std::swap(a, b);
                normal = -normal;
            }
            out.push_back(TouchingPair{a, b, ToGlm(point.getPositionWorldOnB()), normal});
        }
    }
}

}  // namespace holdout
