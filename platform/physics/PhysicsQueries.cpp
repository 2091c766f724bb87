/*
 * Answers ray casts, sphere overlaps and shape sweeps against a Bullet world. Filtering runs in
 * two stages, first on whole Bullet objects, told apart by user index, then on the single
 * collider, because a rigid body's compound can mix layers and triggers. Rays go from CastRay
 * through HitCollector, RayObject and RayEntry to closed-form shape tests, sharing one RayBest
 * that holds the nearest hit. Overlaps and sweeps leave the geometry to Bullet and filter its
 * reports in callbacks. Nothing here keeps state between calls.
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
    if (object.getUserIndex() == ColliderEntryKind)
        return static_cast<const ColliderEntry*>(object.getUserPointer())->Matches(layerMask, triggers);
    // Objects of other kinds are turned away here, which lets RayObject treat whatever is not a
    // lone collider as a rigid body.
    if (object.getUserIndex() != BodyEntryKind) return false;
    const btCompoundShape& compound = *static_cast<const BodyEntry*>(object.getUserPointer())->compound;
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        if (static_cast<const ColliderEntry*>(compound.getChildShape(i)->getUserPointer())
                ->Matches(layerMask, triggers))
            return true;
    }
    return false;
}

bool IsSelfOrBelow(const SceneObject* object, const SceneObject& self) {
    for (; object; object = object->GetParent()) {
        if (object == &self) return true;
    }
    return false;
}

// For a compound, Bullet puts the child's index in the triangle index; -1 stands for a shape hit
// without such info.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) {
    return info ? info->m_triangleIndex : -1;
}

// Where a ray enters a box, or infinity when it misses it.
float EntryDistance(const btVector3& origin, const btVector3& inverseDirection, const btVector3& low,
                    const btVector3& high) {
    // Starting at 0 rather than at minus infinity makes an origin inside the box enter at 0, so a
    // box around the origin is never skipped as too far.
    float enter = 0.0f;
    float exit = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        const float a = (low[axis] - origin[axis]) * inverseDirection[axis];
        const float b = (high[axis] - origin[axis]) * inverseDirection[axis];
        // Ordering a and b copes with negative directions: for bounds 4 to 6 on x, a ray from x =
        // 10 along -x gives a = 6 and b = 4, and enters at 4.
        enter = std::max(enter, std::min(a, b));
        exit = std::min(exit, std::max(a, b));
    }
    return enter <= exit ? enter : std::numeric_limits<float>::infinity();
}

struct RayBest;
void RayObject(const btCollisionObject& object, const glm::vec3& origin, const glm::vec3& direction,
               std::uint32_t layerMask, bool triggers, RayBest& best);

// Ray casts take the objects whose bounds the ray meets from Bullet's broadphase, which walks the ray
// from its origin outward, and test each at once, unless its bounds lie beyond the nearest hit so far.
// Each hit shortens the ray the broadphase still walks, so a ray through a crowded scene stops soon
// after its first hit. The shapes are tested exactly (boxes, spheres and capsules have closed forms),
// not by Bullet's general convex cast.
class HitCollector final : public btBroadphaseRayCallback {
public:
    // Bullet's ray walk reads the inverse direction, signs and length from the base class, so they
    // must be set before rayTest runs. The direction must have length 1 for lengths to be world
    // distances.
    HitCollector(const glm::vec3& origin, const glm::vec3& direction, float length, std::uint32_t layerMask,
                 bool triggers, RayBest& best)
        : _from(ToBullet(origin)),
          _origin(origin),
          _direction(direction),
          _layerMask(layerMask),
          _triggers(triggers),
          _best(best) {
        for (int axis = 0; axis < 3; ++axis) {
            // A large finite number takes the place of 1 / 0, since 0 times infinity in
            // EntryDistance would be NaN for an origin exactly on a bound.
            m_rayDirectionInverse[axis] =
                direction[axis] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / direction[axis];
            m_signs[axis] = m_rayDirectionInverse[axis] < 0.0f;
        }
        m_lambda_max = length;
    }

    bool process(const btBroadphaseProxy* proxy) override;

private:
    btVector3 _from;
    glm::vec3 _origin;
    glm::vec3 _direction;
    std::uint32_t _layerMask;
    bool _triggers;
    RayBest& _best;
};

// The ray in a shape's own space: where it enters the shape and the normal there (in that space), for a
// ray whose origin lies outside the shape. Each returns false for a miss.
bool RayBox(const glm::vec3& origin, const glm::vec3& direction, const glm::vec3& half, float& distance,
            glm::vec3& normal) {
    // Unlike EntryDistance this starts at minus infinity: an origin inside the box, or a box
    // behind the ray, then leaves a negative entry, which the check after the loop rejects.
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int enterAxis = 0;
    for (int axis = 0; axis < 3; ++axis) {
        if (direction[axis] == 0.0f) {
            if (std::abs(origin[axis]) > half[axis]) return false;
            continue;
        }
        float a = (-half[axis] - origin[axis]) / direction[axis];
        float b = (half[axis] - origin[axis]) / direction[axis];
        if (a > b) std::swap(a, b);
        // The last pair of faces entered is where the ray meets the box. With half extents of 1,
        // from (-3, 0.5, 0) along +x: a = 2 and b = 4, so the distance is 2 and the normal is -x.
        if (a > enter) {
            enter = a;
            enterAxis = axis;
        }
        exit = std::min(exit, b);
    }
    if (enter > exit || enter < 0.0f) return false;
    distance = enter;
    normal = glm::vec3(0.0f);
    normal[enterAxis] = direction[enterAxis] > 0.0f ? -1.0f : 1.0f;
    return true;
}

// Solves |offset + direction * t| = radius for the smaller t; the usual leading factor is 1, so
// `direction` must have length 1. From 5 units away straight at the centre of a sphere of radius
// 1: b = -5, c = 24, discriminant 1, t = 4.
bool RaySphere(const glm::vec3& origin, const glm::vec3& direction, const glm::vec3& centre, float radius,
               float& distance, glm::vec3& normal) {
    const glm::vec3 offset = origin - centre;
    const float b = glm::dot(offset, direction);
    const float c = glm::dot(offset, offset) - radius * radius;
    const float discriminant = b * b - c;
    if (discriminant < 0.0f) return false;
    const float t = -b - std::sqrt(discriminant);
    if (t < 0.0f) return false;
    distance = t;
    // Its length is the radius, not 1; CastRay normalizes it at the end.
    normal = offset + direction * t;
    return true;
}

// A capsule along `axis` whose straight part runs from -halfHeight to +halfHeight.
bool RayCapsule(const glm::vec3& origin, const glm::vec3& direction, int axis, float halfHeight, float radius,
                float& distance, glm::vec3& normal) {
    bool hit = false;
    distance = std::numeric_limits<float>::infinity();
    // The side: the ray against the infinite cylinder, kept where it lies along the straight part.
    glm::vec3 o = origin;
    glm::vec3 d = direction;
    // Dropping the axis component turns the cylinder into a circle in a plane. `d` may then be
    // shorter than 1, hence the division by `a` below.
    o[axis] = 0.0f;
    d[axis] = 0.0f;
    const float a = glm::dot(d, d);
    // A ray along the axis never crosses the side, and `a` near 0 would spoil the division; only
    // the caps can be hit then.
    if (a > 1e-12f) {
        const float b = glm::dot(o, d);
        const float c = glm::dot(o, o) - radius * radius;
        const float discriminant = b * b - a * c;
        if (discriminant >= 0.0f) {
            const float t = (-b - std::sqrt(discriminant)) / a;
            const float along = origin[axis] + direction[axis] * t;
            if (t >= 0.0f && std::abs(along) <= halfHeight) {
                hit = true;
                distance = t;
                normal = o + d * t;
            }
        }
    }
    // The caps: each end's sphere, kept beyond its end of the straight part.
    for (const float end : {-halfHeight, halfHeight}) {
        glm::vec3 centre(0.0f);
        centre[axis] = end;
        float t = 0.0f;
        glm::vec3 n;
        if (!RaySphere(origin, direction, centre, radius, t, n) || t >= distance) continue;
        // Points on the half of the sphere that faces the capsule's middle lie inside the capsule.
        // With axis y, halfHeight 1 and radius 0.5, a ray straight down from y = 5 meets the lower
        // sphere at 5.5 with n.y = 0.5, which is dropped, and the upper one at 3.5, which is kept.
        if ((end < 0.0f ? n[axis] > 0.0f : n[axis] < 0.0f)) continue;
        hit = true;
        distance = t;
        normal = n;
    }
    return hit;
}

// `point` is in the shape's own space, and a point on the surface counts as inside. A new shape
// type needs a case both here and in RayShape, whose default reports a miss.
bool Inside(const btCollisionShape& shape, const glm::vec3& point) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const glm::vec3 half = ToGlm(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin());
            const glm::vec3 p = glm::abs(point);
            return p.x <= half.x && p.y <= half.y && p.z <= half.z;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const float radius = static_cast<const btSphereShape&>(shape).getRadius();
            return glm::dot(point, point) <= radius * radius;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const int axis = capsule.getUpAxis();
            glm::vec3 p = point;
            // Taking away the nearest point of the straight part leaves the offset to it: with a
            // half height of 1, 1.3 along the axis becomes 0.3 and 0.7 becomes 0.
            p[axis] -= std::clamp(p[axis], -capsule.getHalfHeight(), capsule.getHalfHeight());
            return glm::dot(p, p) <= capsule.getRadius() * capsule.getRadius();
        }
        default:
            return false;
    }
}

// The ray (in world space) against one collider's shape placed at `placed`; a ray that starts inside
// the shape does not hit it.
bool RayShape(const btCollisionShape& shape, const btTransform& placed, const glm::vec3& origin,
              const glm::vec3& direction, float& distance, glm::vec3& normal) {
    const glm::quat rotation = ToGlm(placed.getRotation());
    const glm::quat inverse = glm::inverse(rotation);
    // Only rotation and offset are undone, with no scaling, so distances in the shape's space
    // equal world distances and need no conversion back.
    const glm::vec3 o = inverse * (origin - ToGlm(placed.getOrigin()));
    const glm::vec3 d = inverse * direction;
    // The shape tests reject an entry behind the origin but accept one at 0; this check also turns
    // away a ray that starts exactly on the surface.
    if (Inside(shape, o)) return false;
    glm::vec3 local;
    bool hit = false;
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            hit = RayBox(o, d, ToGlm(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin()),
                         distance, local);
            break;
        case SPHERE_SHAPE_PROXYTYPE:
            hit = RaySphere(o, d, glm::vec3(0.0f), static_cast<const btSphereShape&>(shape).getRadius(),
                            distance, local);
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            hit = RayCapsule(o, d, capsule.getUpAxis(), capsule.getHalfHeight(), capsule.getRadius(),
                             distance, local);
            break;
        }
        default:
            break;
    }
    if (hit) normal = rotation * local;
    return hit;
}

// The nearest hit so far.
struct RayBest {
    ColliderEntry* entry = nullptr;
    // Must be set to the ray's length before use, so that even the first hit is held to the limit.
    float distance;
    glm::vec3 normal{0.0f};
};

void RayEntry(ColliderEntry& entry, const btTransform& placed, const glm::vec3& origin,
              const glm::vec3& direction, std::uint32_t layerMask, bool triggers, RayBest& best) {
    if (!entry.Matches(layerMask, triggers)) return;
    float distance = 0.0f;
    glm::vec3 normal;
    // Only a farther hit is refused, so of two at the same distance the one tested later wins.
    if (!RayShape(*entry.shape, placed, origin, direction, distance, normal) || distance > best.distance)
        return;
    best.entry = &entry;
    best.distance = distance;
    best.normal = normal;
}

// Expects an object that passed MayMeet. Children of a body hold their pose relative to it, so
// each is placed by the body's transform times its own.
void RayObject(const btCollisionObject& object, const glm::vec3& origin, const glm::vec3& direction,
               std::uint32_t layerMask, bool triggers, RayBest& best) {
    if (object.getUserIndex() == ColliderEntryKind) {
        RayEntry(*static_cast<ColliderEntry*>(object.getUserPointer()), object.getWorldTransform(), origin,
                 direction, layerMask, triggers, best);
        return;
    }
    const btCompoundShape& compound = *static_cast<const BodyEntry*>(object.getUserPointer())->compound;
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        RayEntry(*static_cast<ColliderEntry*>(compound.getChildShape(i)->getUserPointer()),
                 object.getWorldTransform() * compound.getChildTransform(i), origin, direction, layerMask,
                 triggers, best);
    }
}

bool HitCollector::process(const btBroadphaseProxy* proxy) {
    const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!MayMeet(object, _layerMask, _triggers)) return true;
    if (_best.entry &&
        EntryDistance(_from, m_rayDirectionInverse, proxy->m_aabbMin, proxy->m_aabbMax) > _best.distance)
        return true;
    RayObject(object, _origin, _direction, _layerMask, _triggers, _best);
    // Bounds entered exactly at the nearest hit are still looked at, as a hit there replaces it.
    m_lambda_max = std::nextafter(_best.distance, std::numeric_limits<float>::infinity());
    return true;
}

// contactTest asks needsCollision about a candidate object and then reports its contact points one
// by one, so one collider may turn up several times.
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
        // Bullet may put the query on either side of the pair, so the other side's object and
        // child index are picked together.
        const bool firstIsQuery = wrap0->getCollisionObject() == &_query;
        const btCollisionObject& other = *(firstIsQuery ? wrap1 : wrap0)->getCollisionObject();
        ColliderEntry* entry = EntryOf(other, firstIsQuery ? index1 : index0);
        // Checked again because a body passes needsCollision when a single child matches. The
        // search covers all of `_out`, so an entry already there before the query is not added
        // twice either.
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

// Keeps the nearest blocking hit of a sweep. Bullet passes on only hits no farther than
// m_closestHitFraction, so returning that value unchanged ignores a hit without shortening the
// sweep, and lowering it makes the new hit the nearest.
class SweepCallback final : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCallback(const SceneObject& self, std::uint32_t meets, const glm::vec3& direction)
        : _self(self), _meets(meets), _direction(direction) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object.getUserIndex() == ColliderEntryKind) {
            const auto& entry = *static_cast<const ColliderEntry*>(object.getUserPointer());
            return !entry.trigger && (_meets & entry.LayerBit()) != 0 &&
                   !IsSelfOrBelow(&entry.collider->Object(), _self);
        }
        if (object.getUserIndex() == BodyEntryKind) {
            const auto& body = *static_cast<const BodyEntry*>(object.getUserPointer());
            return (_meets & body.layers) != 0 && !IsSelfOrBelow(&body.body->Object(), _self);
        }
        return false;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const ColliderEntry* entry =
            EntryOf(*result.m_hitCollisionObject, ChildIndex(result.m_localShapeInfo));
        if (!entry || entry->trigger || (_meets & entry->LayerBit()) == 0) return m_closestHitFraction;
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

    // In world space, and zero until a hit is accepted, so it means something only when hasHit is
    // true.
    glm::vec3 normal{0.0f};

private:
    const SceneObject& _self;
    std::uint32_t _meets;
    glm::vec3 _direction;
};

// How far along the ray it stays inside a box, or a negative number when it misses the box.
float ExitDistance(const Ray& ray, const glm::vec3& low, const glm::vec3& high) {
    float enter = 0.0f;
    float exit = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        const float o = ray.origin[axis];
        const float d = ray.direction[axis];
        if (d == 0.0f) {
            if (o < low[axis] || o > high[axis]) return -1.0f;
            continue;
        }
        const float a = (low[axis] - o) / d;
        const float b = (high[axis] - o) / d;
        enter = std::max(enter, std::min(a, b));
        exit = std::min(exit, std::max(a, b));
    }
    return exit >= enter ? exit : -1.0f;
}

}  // namespace

// Writes `hit` only when it returns true. Lengths along the ray are world distances because the
// direction is normalized first, which RaySphere also relies on.
bool CastRay(const btCollisionWorld& world, const Ray& ray, float maxDistance, std::uint32_t layerMask,
             bool triggers, RaycastHit& hit) {
    // A zero direction cannot be normalized, and the negated comparison refuses a NaN distance as
    // well as 0 and negative ones.
    if (glm::dot(ray.direction, ray.direction) == 0.0f || !(maxDistance > 0.0f)) return false;
    const glm::vec3 direction = glm::normalize(ray.direction);
    const Ray unit(ray.origin, direction);
    // An unlimited ray ends where it leaves everything in the world, so that its far end stays a sound
    // number.
    btVector3 low;
    btVector3 high;
    world.getBroadphase()->getBroadphaseAabb(low, high);
    // The bounds grow by 1 each way so that a surface on their very edge lies before the ray's
    // end. With bounds 0 to 10 on x, a ray from -5 along +x leaves at 16, so an infinite
    // maxDistance becomes 16.
    const float exit = ExitDistance(unit, ToGlm(low) - glm::vec3(1.0f), ToGlm(high) + glm::vec3(1.0f));
    if (exit < 0.0f) return false;
    const float length = std::min(maxDistance, exit);
    if (!(length > 0.0f)) return false;

    RayBest best;
    best.distance = length;
    HitCollector collector(ray.origin, direction, length, layerMask, triggers, best);
    // The broadphase's ray test only reads what it keeps; Bullet declares it non-const.
    const_cast<btBroadphaseInterface*>(world.getBroadphase())
        ->rayTest(ToBullet(ray.origin), ToBullet(unit.GetPoint(length)), collector);
    if (!best.entry) return false;
    Collider& collider = *best.entry->collider;
    RigidBody* body = best.entry->body ? best.entry->body->body : nullptr;
    hit.collider = &collider;
    hit.rigidBody = body;
    hit.body = body ? &body->Object() : &collider.Object();
    hit.distance = best.distance;
    hit.point = unit.GetPoint(best.distance);
    hit.normal = glm::normalize(best.normal);
    return true;
}

void OverlapSphere(btCollisionWorld& world, const glm::vec3& centre, float radius, std::uint32_t layerMask,
                   bool triggers, std::vector<ColliderEntry*>& out) {
    btSphereShape sphere(std::max(radius, 0.0f));
    // The query object is never added to the world, so it can live on the stack and cannot find
    // itself.
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(ToBullet(centre, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)));
    // Only what this call appends is sorted; earlier contents of `out` keep their places.
    const std::size_t first = out.size();
    OverlapCallback callback(query, layerMask, triggers, out);
    world.contactTest(&query, callback);
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
              [](const ColliderEntry* a, const ColliderEntry* b) { return a->number < b->number; });
}

// Leaves `fraction` and `normal` alone when it returns false. The same rotation at both ends makes
// the shape slide without turning.
bool SweepShape(const btCollisionWorld& world, const btConvexShape& shape, const SceneObject& self,
                std::uint32_t meets, const glm::vec3& centre, const glm::quat& rotation,
                const glm::vec3& delta, float& fraction, glm::vec3& normal) {
    if (glm::dot(delta, delta) == 0.0f) return false;
    SweepCallback callback(self, meets, glm::normalize(delta));
    world.convexSweepTest(&shape, ToBullet(centre, rotation), ToBullet(centre + delta, rotation), callback);
    // hasHit holds only while the fraction is below 1, so touching something exactly at the end of
    // `delta` counts as a free way.
    if (!callback.hasHit()) return false;
    fraction = callback.m_closestHitFraction;
    normal = glm::normalize(callback.normal);
    return true;
}

}  // namespace holdout
