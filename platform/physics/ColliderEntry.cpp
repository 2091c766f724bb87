/*
 * Turns a collider's description into a Bullet shape and answers the questions asked of it
 * afterwards: where its bounds lie, which queries see it and whether a listener hears it.
 * BuildShape reads `built` and must run before Bounds, which works from the reach cached there.
 * CentreTransform joins `pose` with the centre offset, which the shape itself does not contain.
 * EntryOf goes the other way, from a Bullet object to the entry, through the user pointers.
 */
#include "platform/physics/ColliderEntry.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "platform/core/SceneObject.h"
#include "platform/physics/BodyEntry.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactListener.h"
#include "platform/physics/RigidBody.h"

namespace holdout {

namespace {
// Bullet's default margin, kept smaller than a thin box so that the box keeps its size.
constexpr float BoxMargin = 0.04f;
}  // namespace

ColliderEntry::ColliderEntry(Collider& owner, std::uint64_t order) : collider(&owner), number(order) {}

// Defined here because the header only forward-declares the Bullet types, and unique_ptr needs
// them complete to delete them.
ColliderEntry::~ColliderEntry() = default;

// Frees the previous shape, so a collision object or compound that still points to it must be
// given the new one.
void ColliderEntry::BuildShape(const glm::vec3& scale) {
    // A mirrored object has negative scale, which would give negative sizes.
    const glm::vec3 s = glm::abs(scale);
    switch (built.kind) {
        case ColliderShape::Kind::Box: {
            const glm::vec3 half = 0.5f * built.size * s;
            auto box = std::make_unique<btBoxShape>(ToBullet(half));
            // A box 0.1 thick has a half size of 0.05 and gets a margin of 0.025; one 1 thick
            // keeps 0.04.
            box->setMargin(std::min(BoxMargin, 0.5f * std::min({half.x, half.y, half.z})));
            shape = std::move(box);
            break;
        }
        case ColliderShape::Kind::Sphere:
            shape = std::make_unique<btSphereShape>(built.radius * std::max({s.x, s.y, s.z}));
            break;
        case ColliderShape::Kind::Capsule: {
            const int axis = std::clamp(built.axis, 0, 2);
            const float radius = built.radius * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            // Bullet wants the length between the cap centres. Height 2, radius 0.5 along y at
            // scale (2, 3, 1) gives radius 1 and 2 * 3 - 2 = 4; a negative result becomes 0, a
            // sphere.
            const float straight = std::max(0.0f, built.height * s[axis] - 2.0f * radius);
            if (axis == 0)
                shape = std::make_unique<btCapsuleShapeX>(radius, straight);
            else if (axis == 1)
                shape = std::make_unique<btCapsuleShape>(radius, straight);
            else
                shape = std::make_unique<btCapsuleShapeZ>(radius, straight);
            break;
        }
    }
    // Set on each rebuild, since EntryOf finds a compound's child through it.
    shape->setUserPointer(this);
    // Read back from the bounds at the origin, which are exactly the reach (no turn, no offset).
    btVector3 low;
    btVector3 high;
    shape->getAabb(btTransform::getIdentity(), low, high);
    reach[0] = high.x();
    reach[1] = high.y();
    reach[2] = high.z();
    turns = built.kind != ColliderShape::Kind::Sphere;
}

void ColliderEntry::Bounds(const btTransform& transform, btVector3& low, btVector3& high) const {
    // The sums of a box's and a capsule's getAabb, in their order.
    const btVector3 own(reach[0], reach[1], reach[2]);
    btVector3 extent = own;
    // A quarter turn about z makes a reach of (1, 2, 3) into (2, 1, 3). A sphere must skip this:
    // an eighth of a turn would swell radius 1 to about 1.41.
    if (turns) {
        const btMatrix3x3 turn = transform.getBasis().absolute();
        extent = own.dot3(turn[0], turn[1], turn[2]);
    }
    low = transform.getOrigin() - extent;
    high = transform.getOrigin() + extent;
#ifndef NDEBUG
    btVector3 shapeLow;
    btVector3 shapeHigh;
    shape->getAabb(transform, shapeLow, shapeHigh);
    // Compared exactly, so even a reordered sum above can trip it.
    assert(shapeLow == low && shapeHigh == high && "a collider's bounds differ from its shape's");
#endif
}

btTransform ColliderEntry::CentreTransform() const {
    return ToBullet(pose.Apply(built.center), pose.rotation);
}

bool ColliderEntry::Matches(std::uint32_t layerMask, bool triggers) const {
    if (trigger && !triggers) return false;
    // Reads the object's current layer, not the placed `layer`, so queries follow a layer change
    // at once. Layer 3 matches mask 8.
    return ((layerMask >> collider->Object().GetLayer()) & 1u) != 0;
}

namespace {
bool HasListener(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        if (dynamic_cast<const ContactListener*>(component.get())) return true;
    }
    return false;
}
}  // namespace

bool ColliderEntry::Heard(std::uint64_t step) {
    // `heardStep` starts at 0, so steps must count from 1, or the first answer would be false
    // without a look. A listener added after the first ask is noticed at the next step.
    if (heardStep != step) {
        heardStep = step;
        const SceneObject& object = collider->Object();
        heard = HasListener(object) ||
                (body && &body->body->Object() != &object && HasListener(body->body->Object()));
    }
    return heard;
}

ColliderEntry* EntryOf(const btCollisionObject& object, int childIndex) {
    if (object.getUserIndex() == ColliderEntryKind)
        return static_cast<ColliderEntry*>(object.getUserPointer());
    if (object.getUserIndex() != BodyEntryKind) return nullptr;
    const auto* compound = static_cast<const BodyEntry*>(object.getUserPointer())->compound.get();
    // A body hit without a valid child index, such as -1, has no single collider to name.
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
    return static_cast<ColliderEntry*>(compound->getChildShape(childIndex)->getUserPointer());
}

}  // namespace holdout
