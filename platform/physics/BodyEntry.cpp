#include "platform/physics/BodyEntry.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/BulletMath.h"
#include "platform/physics/ColliderEntry.h"
#include "platform/physics/RigidBody.h"

namespace holdout {

namespace {
// A body that moves more than half its thinnest side in one step is swept before the step with a sphere
// of four tenths of that side (inside the body), so that it cannot pass through a wall between two steps.
constexpr float SweepMotionShare = 0.5f;
constexpr float SweepSphereShare = 0.4f;
}  // namespace

BodySettings BodySettings::Of(const RigidBody& body) {
    return BodySettings{body.Mass, body.Drag, body.AngularDrag, body.UseGravity, body.IsKinematic};
}

BodyEntry::BodyEntry(RigidBody& owner, std::uint64_t order, const Pose& worldPose)
    : body(&owner),
      number(order),
      compound(std::make_unique<btCompoundShape>()),
      pose(worldPose),
      scenePose(worldPose) {
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, compound.get());
    rigid = std::make_unique<btRigidBody>(info);
    rigid->setWorldTransform(ToBullet(pose.position, pose.rotation));
    rigid->setInterpolationWorldTransform(rigid->getWorldTransform());
    rigid->setUserPointer(this);
    rigid->setUserIndex(BodyEntryKind);
}

BodyEntry::~BodyEntry() = default;

void BodyEntry::Apply(const BodySettings& settings, const glm::vec3& gravity) {
    applied = settings;
    const float mass = settings.kinematic ? 0.0f : settings.mass;
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    if (mass > 0.0f && compound->getNumChildShapes() > 0) compound->calculateLocalInertia(mass, inertia);
    rigid->setMassProps(mass, inertia);
    rigid->updateInertiaTensor();

    // A kinematic body has no mass but is not static: Bullet moves it and lets it push.
    int flags = rigid->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (settings.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rigid->setCollisionFlags(flags);
    if (settings.kinematic) {
        rigid->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rigid->forceActivationState(ACTIVE_TAG);
        rigid->setDeactivationTime(0.0f);
    }

    rigid->setDamping(1.0f - std::exp(-settings.drag), 1.0f - std::exp(-settings.angularDrag));
    if (settings.useGravity) {
        rigid->setFlags(rigid->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rigid->setGravity(ToBullet(gravity));
    } else {
        rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid->setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }

    float thinnest = 0.0f;
    if (compound->getNumChildShapes() > 0) {
        btVector3 low;
        btVector3 high;
        compound->getAabb(btTransform::getIdentity(), low, high);
        const btVector3 extent = high - low;
        thinnest = std::min({extent.x(), extent.y(), extent.z()});
    }
    sweepMotion = SweepMotionShare * thinnest;
    sweepRadius = SweepSphereShare * thinnest;
}

}  // namespace holdout
