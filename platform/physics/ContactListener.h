#pragma once

// Physics notices for components. A component class that also derives from ContactListener hears the
// trigger entries and exits and the contact starts and ends of the colliders on its object, and of the
// colliders of the rigid body on its object:
//
//     class Fuse : public Component, public ContactListener {
//         void OnContactEnter(const Contact& contact) override;
//     };
//
// A pair with a trigger in it gives trigger notices (triggers meet every other collider, static ones and
// other triggers too, on the layers theirs meets: see LayerCollisionMatrix.h); any other pair gives
// contact notices (it needs a dynamic body on one side). Only pairs that a listener can hear are
// followed: a component that starts listening while its collider touches another hears that pair start
// at the next step.
//
// Timing: pairs are compared after each physics step, and the notices of the frame's steps are
// delivered after the last of them (in World's AfterFrame phase), never from inside the physics: step by
// step, in the order of the pairs' colliders (colliders are numbered in the order they entered physics;
// a pair goes by its lower number, then its higher). For one pair both sides hear it once, the lower-
// numbered side first: the components of the collider's object, then those of its rigid body's object.
// A component that is not running when its turn comes is skipped, and a notice whose collider has been
// destroyed is dropped. A collider that leaves physics (switched off, destroyed) or becomes or stops
// being a trigger ends its pairs without exits.

#include <glm/vec3.hpp>

namespace holdout {

class Collider;
class RigidBody;
class SceneObject;

// A contact start as one side sees it. The pointers are valid during the call.
struct Contact {
    // This side's collider.
    Collider* thisCollider = nullptr;
    // The other side: its collider, its rigid body (or nullptr) and the object that counts (the rigid
    // body's object, else the collider's).
    Collider* collider = nullptr;
    RigidBody* rigidBody = nullptr;
    SceneObject* body = nullptr;
    // A point of contact in world space, and the contact normal pointing from the other side to this one.
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

class ContactListener {
public:
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    virtual void OnContactEnter(const Contact& contact) { (void)contact; }
    virtual void OnContactExit(Collider& other) { (void)other; }

protected:
    ContactListener() = default;
    ContactListener(const ContactListener&) = default;
    ContactListener& operator=(const ContactListener&) = default;
    ~ContactListener() = default;
};

}  // namespace holdout
