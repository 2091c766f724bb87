#pragma once

// Physics notices for components. A component class that also derives from ContactListener hears the
// trigger entries and exits and the contact starts and ends of the colliders on its object, and of the
// colliders of the rigid body on its object:
//
//     class Fuse : public Component, public ContactListener {
//         void OnContactEnter(const Contact& contact) override;
//     };
//
// Notices are collected after each physics step and delivered after the frame's steps, in the order the
// pairs were found (each pair's lower-numbered collider first, colliders numbered in the order they
// entered physics), never from inside the physics. For one pair both sides hear it once: the components
// of the collider's object, then those of its rigid body's object. A component that is not running when
// its turn comes is skipped. A pair that has a trigger in it gives trigger notices, any other pair gives
// contact notices. A collider that leaves physics (switched off, destroyed) ends its pairs without exits.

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
