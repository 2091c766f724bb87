#pragma once

// Internal to the physics: which pairs of colliders touch, step after step, and the notices that follow
// (see ContactListener.h). Pairs are compared by their colliders' numbers, so the order of notices
// depends only on the order in which colliders entered physics, never on Bullet's internal order.

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Handle.h"

namespace holdout {

class Collider;
class Component;
class RigidBody;
class SceneObject;
struct ColliderEntry;
struct Contact;

// Two colliders in contact after a step, `first` the lower-numbered (their numbers are kept, since a
// pair outlives its colliders until the next step); the normal points from `second` to `first`.
struct TouchingPair {
    ColliderEntry* first;
    ColliderEntry* second;
    std::uint64_t firstNumber;
    std::uint64_t secondNumber;
    glm::vec3 point;
    glm::vec3 normal;
};

class ContactTracker {
public:
    // After a step: every pair touching now (in any order, repeats allowed); the list is sorted here.
    void Update(std::vector<TouchingPair>& touching);
    // A collider left physics: its pairs end without notices. It costs nothing now; the next Update
    // passes over them.
    void Forget(const ColliderEntry& entry);
    // Makes room for forgetting `colliders` more before the next Update, so that tearing down a level
    // (every collider forgotten at once) allocates nothing. Physics asks as colliders enter.
    void ReserveForgotten(std::size_t colliders);
    // Delivers and clears the queued notices.
    void Deliver();

private:
    enum class Kind : std::uint8_t { TriggerEnter, TriggerExit, ContactEnter, ContactExit };
    struct Side {
        Handle<Collider> collider;
        Handle<RigidBody> body;
    };
    struct Notice {
        Kind kind;
        Side first;
        Side second;
        glm::vec3 point;
        glm::vec3 normal;
    };

    void Queue(Kind kind, const TouchingPair& pair);
    bool IsForgotten(const TouchingPair& pair) const;
    void Tell(const Notice& notice, const Side& self, const Side& other, const glm::vec3& normal);
    void TellObject(SceneObject& object, Kind kind, const Contact& contact);

    // The pairs touching after the last step, sorted by their colliders' numbers.
    std::vector<TouchingPair> _pairs;
    std::vector<TouchingPair> _next;
    // Numbers of the colliders forgotten since the last Update.
    std::vector<std::uint64_t> _forgotten;
    std::vector<Notice> _queued;
    std::vector<Notice> _delivering;
    std::vector<Handle<Component>> _listeners;
};

}  // namespace holdout
