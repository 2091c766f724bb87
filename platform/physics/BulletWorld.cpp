#include "platform/physics/BulletWorld.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <memory>
#include <vector>

#include <LinearMath/btPoolAllocator.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/SceneObject.h"
#include "platform/physics/BodyEntry.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderEntry.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/GridBroadphase.h"
#include "platform/physics/RigidBody.h"

namespace holdout {

namespace {

constexpr float Gravity = -9.81f;
// How much larger than its shape a collider's bounds are kept (see UpdateBounds).
constexpr float BoundsSlack = 0.5f;
// Bullet keeps pools of contact manifolds and pair algorithms, made (and written through) at once, and
// goes to the heap when one runs out. Its own default of 4,096 of each is some 4 MiB for every world,
// far more than a level's pairs need.
constexpr int PooledPairs = 1024;

btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = PooledPairs;
    info.m_defaultMaxCollisionAlgorithmPoolSize = PooledPairs;
    return info;
}

// One side of a pair as the pair rules see it.
struct Side {
    const BodyEntry* owner;
    const SceneObject* object;
    // The layers of its colliders, and the layers they meet.
    std::uint32_t layers;
    std::uint32_t meets;
    bool trigger;
    bool dynamic;
    // Worth looking at this step: a trigger, or an awake body.
    bool awake;
};

Side SideOf(const btCollisionObject& object) {
    if (object.getUserIndex() == BodyEntryKind) {
        const auto* body = static_cast<const BodyEntry*>(object.getUserPointer());
        return Side{body,  &body->body->Object(),    body->layers,     body->meets,
                    false, !body->applied.kinematic, object.isActive()};
    }
    const auto* entry = static_cast<const ColliderEntry*>(object.getUserPointer());
    return Side{
        entry->body,   &entry->collider->Object(), entry->LayerBit(), entry->meets, entry->trigger, false,
        entry->trigger};
}

bool MayTouch(const Side& a, const Side& b) {
    if (a.object == b.object || (a.owner && a.owner == b.owner)) return false;
    if ((a.meets & b.layers) == 0 || (b.meets & a.layers) == 0) return false;
    return a.trigger || b.trigger || a.dynamic || b.dynamic;
}

// Whether an object may touch anything at all: a trigger or a dynamic body (read from Bullet's flags,
// which sit in the object itself).
bool Stirs(const btCollisionObject& object) {
    const int flags = object.getCollisionFlags();
    return (flags & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0 ||
           (flags & (btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT)) == 0;
}

// Asked for every pair of overlapping bounds as the broadphase finds it, so the cheap tests go first:
// the layers (kept in the proxies' filter group and mask), then whether either side stirs, then the rest.
// When a collider moves its bounds, most of what it overlaps is a neighbour that does not stir (in a
// crowd, the other walkers' solid colliders); that neighbour's collision object lies elsewhere in memory,
// so whether it stirs is kept here by the proxy's unique id, one byte each, side by side. An object's
// flags do not change while it is in the broadphase (a body leaves it to change kind, a collider to
// change into a trigger), and the unique ids are never given out twice.
class PairFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0 ||
            (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) == 0)
            return false;
        if (!StirsAt(*proxy0) && !StirsAt(*proxy1)) return false;
        return MayTouch(SideOf(ObjectOf(*proxy0)), SideOf(ObjectOf(*proxy1)));
    }

    // Keeps whether a proxy's object stirs, once the proxy is in the broadphase. A proxy not yet noted (one
    // that meets others as it goes in) is looked up in its object.
    void Note(const btBroadphaseProxy& proxy) {
        const auto id = static_cast<std::size_t>(proxy.m_uniqueId);
        if (id >= _stirs.size()) _stirs.resize(id + 1, Unknown);
        _stirs[id] = Stirs(ObjectOf(proxy)) ? Stirring : Still;
    }

private:
    enum Kind : std::uint8_t { Unknown, Still, Stirring };

    static const btCollisionObject& ObjectOf(const btBroadphaseProxy& proxy) {
        return *static_cast<const btCollisionObject*>(proxy.m_clientObject);
    }

    bool StirsAt(const btBroadphaseProxy& proxy) const {
        const auto id = static_cast<std::size_t>(proxy.m_uniqueId);
        const Kind kind = id < _stirs.size() ? static_cast<Kind>(_stirs[id]) : Unknown;
        return kind == Unknown ? Stirs(ObjectOf(proxy)) : kind == Stirring;
    }

    std::vector<std::uint8_t> _stirs;
};

// The filter group and mask that the broadphase keeps for an object: its layers and the layers they meet.
int FilterGroup(const btCollisionObject& object) {
    return static_cast<int>(SideOf(object).layers);
}
int FilterMask(const btCollisionObject& object) {
    return static_cast<int>(SideOf(object).meets);
}

// Bullet hands out contact manifolds and pair algorithms from one fixed pool each and goes to the heap
// once it is full. A crowd's pairs outgrow it, and giving thousands of heap blocks back (each merged with
// its neighbours, which lie all over memory) was most of a level's teardown. So further pools take over
// when those are full, each as large as all before it together, and a block goes back to the pool it came
// from. The pools stay until the world goes, like Bullet's own.
class Pools {
public:
    explicit Pools(btPoolAllocator& first) : _current(&first) { _all.push_back(&first); }

    // A pool with a free block, made when none has one.
    btPoolAllocator& WithRoom() {
        if (_current->getFreeCount() > 0) return *_current;
        for (btPoolAllocator* pool : _all) {
            if (pool->getFreeCount() > 0) return *(_current = pool);
        }
        int total = 0;
        for (const btPoolAllocator* pool : _all) total += pool->getMaxCount();
        _made.push_back(std::make_unique<btPoolAllocator>(_all.front()->getElementSize(), total));
        _all.push_back(_made.back().get());
        return *(_current = _made.back().get());
    }

    // The pool a block came from, or nullptr for one from the heap.
    btPoolAllocator* Owner(void* block) const {
        for (btPoolAllocator* pool : _all) {
            if (pool->validPtr(block)) return pool;
        }
        return nullptr;
    }

    int ElementSize() const { return _all.front()->getElementSize(); }

private:
    btPoolAllocator* _current;
    std::vector<btPoolAllocator*> _all;
    std::vector<std::unique_ptr<btPoolAllocator>> _made;
};

class Dispatcher final : public btCollisionDispatcher {
public:
    explicit Dispatcher(btCollisionConfiguration* configuration)
        : btCollisionDispatcher(configuration),
          _manifolds(*m_persistentManifoldPoolAllocator),
          _algorithms(*m_collisionAlgorithmPoolAllocator) {}

    // Bullet's own version skips a pair when both sides are inactive. AddObject puts triggers to
    // sleep, so a trigger with a sleeping body in it would be skipped; awake in Side keeps that
    // pair going.
    bool needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) override {
        const Side a = SideOf(*body0);
        const Side b = SideOf(*body1);
        return MayTouch(a, b) && (a.awake || b.awake);
    }

    // Bullet's own code keeps the manifolds' list; it is pointed at the pool to take from or give back to.
    btPersistentManifold* getNewManifold(const btCollisionObject* body0,
                                         const btCollisionObject* body1) override {
        m_persistentManifoldPoolAllocator = &_manifolds.WithRoom();
        return btCollisionDispatcher::getNewManifold(body0, body1);
    }

    void releaseManifold(btPersistentManifold* manifold) override {
        if (btPoolAllocator* owner = _manifolds.Owner(manifold)) m_persistentManifoldPoolAllocator = owner;
        btCollisionDispatcher::releaseManifold(manifold);
    }

    void* allocateCollisionAlgorithm(int size) override {
        if (size > _algorithms.ElementSize()) return btAlignedAlloc(static_cast<std::size_t>(size), 16);
        return _algorithms.WithRoom().allocate(size);
    }

    void freeCollisionAlgorithm(void* block) override {
        if (btPoolAllocator* owner = _algorithms.Owner(block))
            owner->freeMemory(block);
        else
            btAlignedFree(block);
    }

private:
    Pools _manifolds;
    Pools _algorithms;
};

// Bullet's pair cache walks every pair of the world to take out the pairs of one object. This one also
// keeps each object's partners (by the slot in the object's user index 2), so that it walks only those.
// Each partner is kept with its own slot and whether it is a rigid body, both read as the pair forms
// (when the filter has just looked at both objects): taking an object out then needs nothing from its
// partners' collision objects, which lie all over memory.
class PairCache final : public btHashedOverlappingPairCache {
public:
    struct Partner {
        btBroadphaseProxy* proxy;
        int slot;
        bool body;
    };

    int Open() {
        if (_free.empty()) {
            _partners.emplace_back();
            // Room to close every slot, so that a level's teardown does not grow the list (grown as the
            // slots' list grows, not one at a time).
            if (_free.capacity() < _partners.size()) _free.reserve(_partners.capacity());
            return static_cast<int>(_partners.size() - 1);
        }
        const int slot = _free.back();
        _free.pop_back();
        return slot;
    }

    void Close(int slot) {
        assert(Partners(slot).empty() && "an object left the world with pairs");
        _free.push_back(slot);
    }

    const std::vector<Partner>& PartnersAt(int slot) { return Partners(slot); }

    // Asks for a slot's list of partners (where it starts and ends) ahead of its use.
    void PrefetchPartners(int slot) const {
        if (slot >= 0 && static_cast<std::size_t>(slot) < _partners.size())
            __builtin_prefetch(&_partners[static_cast<std::size_t>(slot)]);
    }

    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override {
        const int before = getNumOverlappingPairs();
        btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(proxy0, proxy1);
        if (getNumOverlappingPairs() != before) {
            const Partner first = PartnerOf(*proxy0);
            const Partner second = PartnerOf(*proxy1);
            Partners(first.slot).push_back(second);
            Partners(second.slot).push_back(first);
        }
        return pair;
    }

    void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                btDispatcher* dispatcher) override {
        const int before = getNumOverlappingPairs();
        void* info = btHashedOverlappingPairCache::removeOverlappingPair(proxy0, proxy1, dispatcher);
        if (getNumOverlappingPairs() != before) {
            const int slot0 = SlotOf(*proxy0);
            const int slot1 = SlotOf(*proxy1);
            Drop(Partners(slot0), proxy1);
            Drop(Partners(slot1), proxy0);
        }
        return info;
    }

    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override {
        std::vector<Partner>& partners = Partners(SlotOf(*proxy));
        while (!partners.empty()) {
            const Partner other = partners.back();
            btHashedOverlappingPairCache::removeOverlappingPair(proxy, other.proxy, dispatcher);
            partners.pop_back();
            Drop(Partners(other.slot), proxy);
        }
    }

    // Each pair's algorithm, its manifolds and the partner's list lie apart in memory, each found through
    // the one before. They are found for all partners at once, a link per round, and asked for ahead of
    // use, so that the loads of the partners overlap instead of waiting one after another.
    void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override {
        const std::vector<Partner>& partners = Partners(SlotOf(*proxy));
        _found.clear();
        for (const Partner& other : partners) {
            btBroadphasePair* pair = findPair(proxy, other.proxy);
            _found.push_back(pair);
            if (pair && pair->m_algorithm) __builtin_prefetch(pair->m_algorithm);
            __builtin_prefetch(&_partners[static_cast<std::size_t>(other.slot)]);
        }
        for (std::size_t i = 0; i < _found.size(); ++i) {
            __builtin_prefetch(_partners[static_cast<std::size_t>(partners[i].slot)].data());
            if (!_found[i] || !_found[i]->m_algorithm) continue;
            _manifolds.resize(0);
            _found[i]->m_algorithm->getAllContactManifolds(_manifolds);
            for (int m = 0; m < _manifolds.size(); ++m) __builtin_prefetch(&_manifolds[m]->m_index1a);
        }
        for (btBroadphasePair* pair : _found) {
            if (pair) cleanOverlappingPair(*pair, dispatcher);
        }
    }

private:
    static int SlotOf(const btBroadphaseProxy& proxy) {
        return static_cast<const btCollisionObject*>(proxy.m_clientObject)->getUserIndex2();
    }

    static Partner PartnerOf(btBroadphaseProxy& proxy) {
        const auto& object = *static_cast<const btCollisionObject*>(proxy.m_clientObject);
        return Partner{&proxy, object.getUserIndex2(), object.getUserIndex() == BodyEntryKind};
    }

    std::vector<Partner>& Partners(int slot) {
        assert(slot >= 0 && static_cast<std::size_t>(slot) < _partners.size() && "an object without a slot");
        return _partners[static_cast<std::size_t>(slot)];
    }

    static void Drop(std::vector<Partner>& list, const btBroadphaseProxy* proxy) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].proxy != proxy) continue;
            list[i] = list.back();
            list.pop_back();
            return;
        }
    }

    std::vector<std::vector<Partner>> _partners;
    std::vector<int> _free;
    // Room for cleanProxyFromPairs.
    std::vector<btBroadphasePair*> _found;
    btManifoldArray _manifolds;
};

// The bounds of a collider's own object where it is now, reaching as far as contacts are kept (as
// Bullet's own bounds do), worked out from its entry (which the read that moved it has at hand) rather
// than its shape; and those bounds with the slack that a collider of its own keeps.
void ShapeBounds(const btCollisionObject& object, btVector3& low, btVector3& high) {
    static_cast<const ColliderEntry*>(object.getUserPointer())->Bounds(object.getWorldTransform(), low, high);
    const btVector3 reach(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    low -= reach;
    high += reach;
}

void AddSlack(btVector3& low, btVector3& high) {
    const btVector3 slack(BoundsSlack, BoundsSlack, BoundsSlack);
    low -= slack;
    high += slack;
}

struct KeptBounds {
    btVector3 low;
    btVector3 high;

    bool Hold(const btVector3& innerLow, const btVector3& innerHigh) const {
        return innerLow.x() >= low.x() && innerLow.y() >= low.y() && innerLow.z() >= low.z() &&
               innerHigh.x() <= high.x() && innerHigh.y() <= high.y() && innerHigh.z() <= high.z();
    }
};

}  // namespace

struct BulletWorld::Parts {
    explicit Parts(const LayerCollisionMatrix::Rows& rows) : meets(rows) {}

    LayerCollisionMatrix::Rows meets;
    btDefaultCollisionConfiguration configuration{PoolSizes()};
    Dispatcher dispatcher{&configuration};
    PairCache pairs;
    GridBroadphase broadphase{pairs, [](const btBroadphaseProxy& proxy) {
                                  return !Stirs(*static_cast<const btCollisionObject*>(proxy.m_clientObject));
                              }};
    btSequentialImpulseConstraintSolver solver;
    PairFilter filter;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    // Room for WakeTouching.
    btManifoldArray manifolds;
    // The bounds each object of its own was given in the broadphase, by its slot (user index 2): kept
    // side by side here, so that checking a collider that moved within them stays off the broadphase's
    // proxies, which lie all over memory.
    std::vector<KeptBounds> kept;
    // Objects of their own not yet in the broadphase (see AddObject).
    std::vector<btCollisionObject*> waiting;
};

BulletWorld::BulletWorld(const LayerCollisionMatrix::Rows& meets) : _parts(std::make_unique<Parts>(meets)) {
    _parts->world.setGravity(btVector3(0.0f, Gravity, 0.0f));
    // Static colliders are given new bounds when they move; only awake bodies need them every step.
    _parts->world.setForceUpdateAllAabbs(false);
    _parts->pairs.setOverlapFilterCallback(&_parts->filter);
}

BulletWorld::~BulletWorld() {
    assert(_parts->world.getNumCollisionObjects() == 0 && "collision objects outlived the physics");
}

btDiscreteDynamicsWorld& BulletWorld::Dynamics() const {
    Settle();
    return _parts->world;
}

void BulletWorld::AddObject(btCollisionObject& object) {
    // Never simulated, so never woken: their bounds change only through UpdateBounds. They go into the
    // broadphase alone, not into the world's list of objects, which every step walks in full: a collider
    // that does not move costs a step nothing. Pairs, queries and sweeps all start from the broadphase.
    //
    // They wait for the next use of the world (Dynamics, Step) and then go in together, in the order
    // they came, with the bounds they have by then: a level's load places thousands and moves many of
    // them again before the first step, and each goes into the grid (and meets its neighbours) once.
    object.forceActivationState(ISLAND_SLEEPING);
    const auto slot = static_cast<std::size_t>(_parts->pairs.Open());
    object.setUserIndex2(static_cast<int>(slot));
    if (slot >= _parts->kept.size()) _parts->kept.resize(slot + 1);
    object.setUserIndex3(static_cast<int>(_parts->waiting.size()));
    _parts->waiting.push_back(&object);
}

void BulletWorld::Settle() const {
    std::vector<btCollisionObject*>& waiting = _parts->waiting;
    if (waiting.empty()) return;
    for (btCollisionObject* object : waiting) {
        object->setUserIndex3(-1);
        btVector3 low;
        btVector3 high;
        ShapeBounds(*object, low, high);
        AddSlack(low, high);
        _parts->kept[static_cast<std::size_t>(object->getUserIndex2())] = {low, high};
        object->setBroadphaseHandle(
            _parts->broadphase.createProxy(low, high, object->getCollisionShape()->getShapeType(), object,
                                           FilterGroup(*object), FilterMask(*object), &_parts->dispatcher));
        _parts->filter.Note(*object->getBroadphaseHandle());
    }
    waiting.clear();
}

void BulletWorld::RemoveObject(btCollisionObject& object) {
    if (const int index = object.getUserIndex3(); index >= 0) {
        // Still waiting: it leaves the list in its place.
        std::vector<btCollisionObject*>& waiting = _parts->waiting;
        waiting[static_cast<std::size_t>(index)] = waiting.back();
        waiting[static_cast<std::size_t>(index)]->setUserIndex3(index);
        waiting.pop_back();
        object.setUserIndex3(-1);
        _parts->pairs.Close(object.getUserIndex2());
        return;
    }
    // The object's proxy and its list of partners lie apart in memory, each found from the object: both
    // are asked for at once, and then what the grid keeps of the proxy, so that those loads overlap
    // instead of waiting one after another.
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    _parts->pairs.PrefetchPartners(object.getUserIndex2());
    __builtin_prefetch(proxy, 1);
    WakeTouching(object);
    _parts->broadphase.Prefetch(*proxy);
    _parts->pairs.cleanProxyFromPairs(proxy, &_parts->dispatcher);
    _parts->broadphase.destroyProxy(proxy, &_parts->dispatcher);
    object.setBroadphaseHandle(nullptr);
    _parts->pairs.Close(object.getUserIndex2());
}

void BulletWorld::AddBody(btRigidBody& body) {
    body.setUserIndex2(_parts->pairs.Open());
    _parts->world.addRigidBody(&body, FilterGroup(body), FilterMask(body));
    if (const btBroadphaseProxy* proxy = body.getBroadphaseHandle()) _parts->filter.Note(*proxy);
}

void BulletWorld::RemoveBody(btRigidBody& body) {
    WakeTouching(body);
    _parts->world.removeRigidBody(&body);
    _parts->pairs.Close(body.getUserIndex2());
}

void BulletWorld::UpdateBounds(btCollisionObject& object) {
    if (object.getUserIndex() != ColliderEntryKind) {
        _parts->world.updateSingleAabb(&object);
        return;
    }
    // A collider of its own keeps bounds a little larger than its shape, so that an object that walks
    // about moves them (and has the broadphase look for new pairs) only every few frames. One still
    // waiting takes its bounds when it goes in.
    if (object.getUserIndex3() >= 0) return;
    btVector3 low;
    btVector3 high;
    ShapeBounds(object, low, high);
    KeptBounds& kept = _parts->kept[static_cast<std::size_t>(object.getUserIndex2())];
    if (kept.Hold(low, high)) return;
    AddSlack(low, high);
    kept = {low, high};
    _parts->broadphase.setAabb(object.getBroadphaseHandle(), low, high, &_parts->dispatcher);
}

void BulletWorld::Step(float seconds) {
    Settle();
    _parts->world.stepSimulation(seconds, 0, seconds);
}

void BulletWorld::WakeTouching(const btCollisionObject& object) {
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!proxy) return;
    btBroadphaseProxy* self = const_cast<btBroadphaseProxy*>(proxy);
    for (const PairCache::Partner& other : _parts->pairs.PartnersAt(object.getUserIndex2())) {
        if (!other.body) continue;
        const btBroadphasePair* pair = _parts->pairs.findPair(self, other.proxy);
        if (!pair || !pair->m_algorithm) continue;
        _parts->manifolds.resize(0);
        pair->m_algorithm->getAllContactManifolds(_parts->manifolds);
        for (int i = 0; i < _parts->manifolds.size(); ++i) {
            if (_parts->manifolds[i]->getNumContacts() > 0) {
                static_cast<btCollisionObject*>(other.proxy->m_clientObject)->activate(true);
                break;
            }
        }
    }
}

void BulletWorld::FindTouching(std::vector<TouchingPair>& out, std::uint64_t step) const {
    const int count = _parts->dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* manifold = _parts->dispatcher.getManifoldByIndexInternal(i);
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            ColliderEntry* a = EntryOf(*manifold->getBody0(), point.m_index0);
            ColliderEntry* b = EntryOf(*manifold->getBody1(), point.m_index1);
            if (!a || !b) continue;
            // The children of a body meet as the body does; their own layers decide their notices.
            if ((a->meets & b->LayerBit()) == 0) continue;
            if (!a->Heard(step) && !b->Heard(step)) continue;
            // Bullet's normal points from the second object to the first.
            glm::vec3 normal = ToGlm(point.m_normalWorldOnB);
            if (b->number < a->number) {
                std::swap(a, b);
                normal = -normal;
            }
            out.push_back(
                TouchingPair{a, b, a->number, b->number, ToGlm(point.getPositionWorldOnB()), normal});
        }
    }
}

}  // namespace holdout
