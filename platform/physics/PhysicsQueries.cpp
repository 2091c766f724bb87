/*
 * Answers ray casts, sphere overlaps and convex sweeps by handing Bullet callbacks that filter in
 * two stages. First needsCollision judges a whole collision object from the broadphase, then
 * addSingleResult judges the exact collider, because one rigid body's compound can mix layers,
 * triggers and solids. Both stages get back to the scene through the user index and user pointer
 * set on the Bullet objects. Ray casts go a step further: their broadphase pass only gathers
 * candidates, which CastRay then sorts and tests itself.
 */
#include "platform/physics/PhysicsQueries.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <btBulletCollisionCommon.h>

#include "platform/core/SceneObject.h"
#include "platform/physics/BodyEntry.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderEntry.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/RigidBody.h"

namespace holdout {

namespace {

// Whether a query with these filters may meet anything of a collision object: a collider of its own, or
// one of a rigid body's compound children.
bool MayMeet(const btCollisionObject& object, std::uint32_t layerMask, bool triggers) {
    // The user index tells what type the user pointer has, so it must be checked before the cast;
    // an object of neither kind is turned down.
    if (object.getUserIndex() == ColliderEntryKind)
        return static_cast<const ColliderEntry*>(object.getUserPointer())->Matches(layerMask, triggers);
    if (object.getUserIndex() != BodyEntryKind) return false;
    const btCompoundShape& compound = *static_cast<const BodyEntry*>(object.getUserPointer())->compound;
    // One matching child is enough to let the whole body through. Which child was really met is
    // known only in addSingleResult, which must therefore filter again. A compound without
    // children never matches.
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        if (static_cast<const ColliderEntry*>(compound.getChildShape(i)->getUserPointer())
                ->Matches(layerMask, triggers))
            return true;
    }
    return false;
}

// Climbs the parents from `object`, so `self` itself counts and a null object gives false.
bool IsSelfOrBelow(const SceneObject* object, const SceneObject& self) {
    for (; object; object = object->GetParent()) {
        if (object == &self) return true;
    }
    return false;
}

// For a compound, Bullet reports the child's number in m_triangleIndex; a shape that stands alone
// comes without shape info and gives -1.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) {
    return info ? info->m_triangleIndex : -1;
}

// Where a ray enters a box, or infinity when it misses it.
float EntryDistance(const btVector3& origin, const btVector3& inverseDirection, const btVector3& low,
                    const btVector3& high) {
    // Starting at 0 ignores what lies behind the origin, so a ray that starts inside the box
    // enters it at 0.
    float enter = 0.0f;
    float exit = std::numeric_limits<float>::infinity();
    // Each axis narrows the stretch of ray inside the box. From x = 0 along +x with a box from 2
    // to 4, a is 2 and b is 4, so the ray enters at 2 unless another axis starts later or ends
    // before that.
    for (int axis = 0; axis < 3; ++axis) {
        const float a = (low[axis] - origin[axis]) * inverseDirection[axis];
        const float b = (high[axis] - origin[axis]) * inverseDirection[axis];
        enter = std::max(enter, std::min(a, b));
        exit = std::min(exit, std::max(a, b));
    }
    return enter <= exit ? enter : std::numeric_limits<float>::infinity();
}

// Ray casts run in two passes: Bullet's broadphase gathers the objects whose bounds the ray meets (the
// callback turns each one down, noting it), then the candidates are tested nearest bounds first, until
// the nearest hit so far lies before the next candidate's bounds. So a ray through a crowded scene
// tests about one shape, not every shape along it.
class RayCallback final : public btCollisionWorld::RayResultCallback {
public:
    RayCallback(const Ray& ray, std::uint32_t layerMask, bool triggers, std::vector<RayCandidate>& candidates)
        : _origin(ToBullet(ray.origin)), _layerMask(layerMask), _triggers(triggers), _candidates(candidates) {
        // An axis the ray does not move along gets an infinite inverse: with the origin strictly
        // between the two sides its limits become minus and plus infinity and restrict nothing,
        // while an origin outside them makes the box a miss.
        for (int axis = 0; axis < 3; ++axis) {
            _inverseDirection[axis] = ray.direction[axis] == 0.0f ? std::numeric_limits<float>::infinity()
                                                                  : 1.0f / ray.direction[axis];
        }
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (MayMeet(object, _layerMask, _triggers))
            _candidates.push_back(RayCandidate{
                &object, EntryDistance(_origin, _inverseDirection, proxy->m_aabbMin, proxy->m_aabbMax)});
        // Returning false keeps Bullet from testing the shape now, which would happen in
        // broadphase order instead of nearest first.
        return false;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        ColliderEntry* entry = EntryOf(*result.m_collisionObject, ChildIndex(result.m_localShapeInfo));
        // A body passes needsCollision if any child matches, so the ray may meet a child that does
        // not. Returning the fraction unchanged ignores that child and leaves farther hits
        // possible.
        if (!entry || !entry->Matches(_layerMask, _triggers)) return m_closestHitFraction;
        // Bullet reports only hits nearer than m_closestHitFraction, so storing the new fraction
        // here makes each accepted hit replace a farther one, across all candidates that share
        // this callback.
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        hit = entry;
        // A normal given in the object's own space needs only the rotation, not the position, to
        // become a world normal.
        normal = ToGlm(normalInWorldSpace
                           ? result.m_hitNormalLocal
                           : m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal);
        return result.m_hitFraction;
    }

    ColliderEntry* hit = nullptr;
    glm::vec3 normal{0.0f};

private:
    btVector3 _origin;
    btVector3 _inverseDirection;
    std::uint32_t _layerMask;
    bool _triggers;
    std::vector<RayCandidate>& _candidates;
};

// Collects colliders rather than contact points: Bullet can report several points for one pair, so
// an entry already in the list is not added again.
class OverlapCallback final : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCallback(const btCollisionObject& query, std::uint32_t layerMask, bool triggers,
                    std::vector<ColliderEntry*>& out)
        : _query(query), _layerMask(layerMask), _triggers(triggers), _out(out) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return MayMeet(*static_cast<const btCollisionObject*>(proxy->m_clientObject), _layerMask, _triggers);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                             const btCollisionObjectWrapper* wrap1, int, int index1) override {
        // Bullet reports points a little apart as well; only touching or overlapping counts.
        if (point.getDistance() > 0.0f) return 0.0f;
        // Bullet may pass the pair in either order, so the query is recognised by its address, and
        // the child index is taken from the other side.
        const bool firstIsQuery = wrap0->getCollisionObject() == &_query;
        const btCollisionObject& other = *(firstIsQuery ? wrap1 : wrap0)->getCollisionObject();
        ColliderEntry* entry = EntryOf(other, firstIsQuery ? index1 : index0);
        if (entry && entry->Matches(_layerMask, _triggers) &&
            std::find(_out.begin(), _out.end(), entry) == _out.end())
            _out.push_back(entry);
        return 0.0f;
    }

private:
    const btCollisionObject& _query;
    std::uint32_t _layerMask;
    bool _triggers;
    std::vector<ColliderEntry*>& _out;
};

class SweepCallback final : public btCollisionWorld::ConvexResultCallback {
public:
    // `direction` is the unit direction of the motion; only its sign against a surface normal
    // matters here.
    SweepCallback(const SceneObject& self, const glm::vec3& direction) : _self(self), _direction(direction) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object.getUserIndex() == ColliderEntryKind) {
            const auto& entry = *static_cast<const ColliderEntry*>(object.getUserPointer());
            return !entry.trigger && !IsSelfOrBelow(&entry.collider->Object(), _self);
        }
        // A body is judged by its own object, so a body on or below `self` is skipped with all its
        // colliders. Trigger children of other bodies still get through and are dropped in
        // addSingleResult.
        if (object.getUserIndex() == BodyEntryKind)
            return !IsSelfOrBelow(&static_cast<const BodyEntry*>(object.getUserPointer())->body->Object(),
                                  _self);
        return false;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const ColliderEntry* entry =
            EntryOf(*result.m_hitCollisionObject, ChildIndex(result.m_localShapeInfo));
        if (!entry || entry->trigger) return m_closestHitFraction;
        const glm::vec3 n =
            ToGlm(normalInWorldSpace ? result.m_hitNormalLocal
                                     : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                           result.m_hitNormalLocal);
        // A surface the motion leaves or runs along does not stop it.
        if (glm::dot(n, _direction) >= 0.0f) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        normal = n;
        return result.m_hitFraction;
    }

    glm::vec3 normal{0.0f};

private:
    const SceneObject& _self;
    glm::vec3 _direction;
};

// How far along the ray it stays inside a box, or a negative number when it misses the box.
float ExitDistance(const Ray& ray, const glm::vec3& low, const glm::vec3& high) {
    float enter = 0.0f;
    float exit = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        const float o = ray.origin[axis];
        const float d = ray.direction[axis];
        // A ray parallel to this axis either lies outside the box for its whole length or is not
        // limited by it; dividing by 0 is avoided.
        if (d == 0.0f) {
            if (o < low[axis] || o > high[axis]) return -1.0f;
            continue;
        }
        const float a = (low[axis] - o) / d;
        const float b = (high[axis] - o) / d;
        enter = std::max(enter, std::min(a, b));
        exit = std::min(exit, std::max(a, b));
    }
    // With x from 5 to 10, a ray from 0 along +x leaves at 10. Along -x the limits are -5 and -10,
    // so exit falls below enter and the result is -1.
    return exit >= enter ? exit : -1.0f;
}

}  // namespace

bool CastRay(const btCollisionWorld& world, const Ray& ray, float maxDistance, std::uint32_t layerMask,
             bool triggers, RaycastHit& hit, std::vector<RayCandidate>& candidates) {
    // The negated comparison also rejects a maxDistance that is not a number.
    if (glm::dot(ray.direction, ray.direction) == 0.0f || !(maxDistance > 0.0f)) return false;
    // An unlimited ray ends where it leaves everything in the world, so that its far end stays a sound
    // number.
    btVector3 low;
    btVector3 high;
    world.getBroadphase()->getBroadphaseAabb(low, high);
    // The margin of 1 puts the ray's end beyond surfaces on the edge of the world. If the bounds
    // end at x = 50, an unlimited ray from 0 along +x gets a length of 51.
    const float exit = ExitDistance(ray, ToGlm(low) - glm::vec3(1.0f), ToGlm(high) + glm::vec3(1.0f));
    if (exit < 0.0f) return false;
    const float length = std::min(maxDistance, exit);
    if (!(length > 0.0f)) return false;

    candidates.clear();
    const btVector3 from = ToBullet(ray.origin);
    const btVector3 to = ToBullet(ray.GetPoint(length));
    RayCallback callback(ray, layerMask, triggers, candidates);
    // This pass only fills `candidates`; callback.hit is still null afterwards.
    world.rayTest(from, to, callback);
    std::sort(candidates.begin(), candidates.end(),
              [](const RayCandidate& a, const RayCandidate& b) { return a.enter < b.enter; });
    const btTransform fromTransform(btQuaternion::getIdentity(), from);
    const btTransform toTransform(btQuaternion::getIdentity(), to);
    for (const RayCandidate& candidate : candidates) {
        // Fractions count along `length`, and bounds distances along the ray, hence the product.
        // With length 10 and a hit at 0.3, bounds entered at 2.9 are still tested, but those at
        // 3.5 end the loop, as all later ones start at least as far away.
        if (callback.hit && candidate.enter > callback.m_closestHitFraction * length) break;
        auto* object = const_cast<btCollisionObject*>(candidate.object);
        btCollisionWorld::rayTestSingle(fromTransform, toTransform, object, object->getCollisionShape(),
                                        object->getWorldTransform(), callback);
    }
    if (!callback.hit) return false;
    Collider& collider = *callback.hit->collider;
    // A collider outside any rigid body has no body entry, so its own object counts as hit.
    RigidBody* body = callback.hit->body ? callback.hit->body->body : nullptr;
    hit.collider = &collider;
    hit.rigidBody = body;
    hit.body = body ? &body->Object() : &collider.Object();
    hit.distance = callback.m_closestHitFraction * length;
    hit.point = ray.GetPoint(hit.distance);
    hit.normal = glm::normalize(callback.normal);
    return true;
}

void OverlapSphere(btCollisionWorld& world, const glm::vec3& centre, float radius, std::uint32_t layerMask,
                   bool triggers, std::vector<ColliderEntry*>& out) {
    btSphereShape sphere(std::max(radius, 0.0f));
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(ToBullet(centre, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)));
    // What the caller already had in `out` keeps its place; only the part appended here is sorted.
    const std::size_t first = out.size();
    OverlapCallback callback(query, layerMask, triggers, out);
    // The query object is never added to the world, so it can live on the stack for this one test.
    world.contactTest(&query, callback);
    // Bullet's reporting order is arbitrary; sorting by entry number gives callers a repeatable
    // one.
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
              [](const ColliderEntry* a, const ColliderEntry* b) { return a->number < b->number; });
}

bool SweepShape(const btCollisionWorld& world, const btConvexShape& shape, const SceneObject& self,
                const glm::vec3& centre, const glm::quat& rotation, const glm::vec3& delta, float& fraction,
                glm::vec3& normal) {
    // A zero delta has no direction to normalise. As on any miss, `fraction` and `normal` are left
    // untouched.
    if (glm::dot(delta, delta) == 0.0f) return false;
    SweepCallback callback(self, glm::normalize(delta));
    world.convexSweepTest(&shape, ToBullet(centre, rotation), ToBullet(centre + delta, rotation), callback);
    if (!callback.hasHit()) return false;
    // A fraction of 0.25 with a delta of (4, 0, 0) means the shape can move 1 unit.
    fraction = callback.m_closestHitFraction;
    normal = glm::normalize(callback.normal);
    return true;
}

}  // namespace holdout
