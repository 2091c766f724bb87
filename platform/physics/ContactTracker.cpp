/*
 * Turns each step's raw list of touching pairs into enter and exit notices and hands them to
 * listeners later. Update reduces the list to one entry per pair, merges it with the sorted list
 * kept from the step before, and queues a notice for each difference; Deliver then tells both
 * sides of every queued notice. Pairs hold plain pointers to collider entries, so a collider that
 * leaves physics must go through Forget before the next Update reads its old pairs. Notices hold
 * handles instead, so they can wait while objects are destroyed.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/physics/BodyEntry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderEntry.h"
#include "platform/physics/ContactListener.h"
#include "platform/physics/RigidBody.h"

namespace holdout {

namespace {

// Orders by the lower number, then the higher: (2, 9) comes before (3, 4). The merge in Update
// needs both lists in this order.
bool Before(const TouchingPair& a, const TouchingPair& b) {
    if (a.firstNumber != b.firstNumber) return a.firstNumber < b.firstNumber;
    return a.secondNumber < b.secondNumber;
}

bool Same(const TouchingPair& a, const TouchingPair& b) {
    return a.firstNumber == b.firstNumber && a.secondNumber == b.secondNumber;
}

// Reads the entries themselves, so an old pair must have passed IsForgotten first.
bool IsTrigger(const TouchingPair& pair) {
    return pair.first->trigger || pair.second->trigger;
}

}  // namespace

void ContactTracker::Update(std::vector<TouchingPair>& touching) {
    // Of the points of one pair, any one is reported.
    std::sort(touching.begin(), touching.end(), Before);
    _next.clear();
    for (const TouchingPair& pair : touching) {
        // Sorting has put repeats side by side, so comparing with the last kept pair is enough.
        if (_next.empty() || !Same(_next.back(), pair)) _next.push_back(pair);
    }
    // Pairs of forgotten colliders are passed over as if they had never been (their colliders may be
    // gone).
    std::sort(_forgotten.begin(), _forgotten.end());
    // Walk both sorted lists at once: pairs only in the old one ended, pairs only in the new one began.
    std::size_t old = 0;
    std::size_t now = 0;
    while (old < _pairs.size() || now < _next.size()) {
        // Must come first: the later branches may queue the old pair, which follows its entry
        // pointers.
        if (old < _pairs.size() && IsForgotten(_pairs[old])) {
            // Example: with old pairs (1, 2), (1, 5) and new pairs (1, 2), (3, 4), the first is
            // passed silently, (1, 5) gives an exit and (3, 4) an enter.
            ++old;
        } else if (now == _next.size() || (old < _pairs.size() && Before(_pairs[old], _next[now]))) {
            Queue(IsTrigger(_pairs[old]) ? Kind::TriggerExit : Kind::ContactExit, _pairs[old]);
            ++old;
        } else if (old == _pairs.size() || Before(_next[now], _pairs[old])) {
            Queue(IsTrigger(_next[now]) ? Kind::TriggerEnter : Kind::ContactEnter, _next[now]);
            ++now;
        } else {
            ++old;
            ++now;
        }
    }
    // The new list becomes the old one for the next step; the other vector keeps its capacity for
    // reuse.
    std::swap(_pairs, _next);
    _forgotten.clear();
}

void ContactTracker::Forget(const ColliderEntry& entry) {
    _forgotten.push_back(entry.number);
}

void ContactTracker::ReserveForgotten(std::size_t colliders) {
    const std::size_t needed = _forgotten.size() + colliders;
    // Growing at least twofold keeps repeated small requests from reallocating each time: at
    // capacity 8, a need for 9 reserves 16.
    if (needed > _forgotten.capacity()) _forgotten.reserve(std::max(needed, 2 * _forgotten.capacity()));
}

// Searches by halves, so it holds only once Update has sorted `_forgotten`.
bool ContactTracker::IsForgotten(const TouchingPair& pair) const {
    if (_forgotten.empty()) return false;
    return std::binary_search(_forgotten.begin(), _forgotten.end(), pair.firstNumber) ||
           std::binary_search(_forgotten.begin(), _forgotten.end(), pair.secondNumber);
}

void ContactTracker::Queue(Kind kind, const TouchingPair& pair) {
    auto sideOf = [](const ColliderEntry& entry) {
        return Side{Handle<Collider>(entry.collider),
                    Handle<RigidBody>(entry.body ? entry.body->body : nullptr)};
    };
    _queued.push_back(Notice{kind, sideOf(*pair.first), sideOf(*pair.second), pair.point, pair.normal});
}

void ContactTracker::Deliver() {
    if (_queued.empty()) return;
    // Notices queued by listeners during the loop land in the other vector and wait for the next
    // Deliver, so the loop's vector stays put.
    std::swap(_queued, _delivering);
    for (const Notice& notice : _delivering) {
        Tell(notice, notice.first, notice.second, notice.normal);
        // The stored normal points from second to first, so the second side gets it reversed.
        Tell(notice, notice.second, notice.first, -notice.normal);
    }
    _delivering.clear();
}

void ContactTracker::Tell(const Notice& notice, const Side& self, const Side& other,
                          const glm::vec3& normal) {
    // Looked up anew for each side: if the first side's listeners destroy a collider, the second
    // side is not told.
    Collider* selfCollider = self.collider.Get();
    Collider* otherCollider = other.collider.Get();
    if (!selfCollider || !otherCollider) return;
    RigidBody* otherBody = other.body.Get();
    const Contact contact{selfCollider, otherCollider,
                          otherBody,    otherBody ? &otherBody->Object() : &otherCollider->Object(),
                          notice.point, normal};
    TellObject(selfCollider->Object(), notice.kind, contact);
    RigidBody* selfBody = self.body.Get();
    // A body on the collider's own object is left out, or its components would hear the notice
    // twice.
    if (selfBody && &selfBody->Object() != &selfCollider->Object())
        TellObject(selfBody->Object(), notice.kind, contact);
}

void ContactTracker::TellObject(SceneObject& object, Kind kind, const Contact& contact) {
    // Listeners may switch off or add components while they hear: take the listeners first, and ask each
    // whether it still runs when its turn comes.
    _listeners.clear();
    for (const auto& component : object.Components()) {
        if (dynamic_cast<ContactListener*>(component.get())) _listeners.emplace_back(component.get());
    }
    for (const Handle<Component>& handle : _listeners) {
        Component* component = handle.Get();
        if (!component || !component->IsRunning()) continue;
        // This cast succeeds, as only components that passed the same cast were collected.
        auto& listener = dynamic_cast<ContactListener&>(*component);
        switch (kind) {
            case Kind::TriggerEnter:
                listener.OnTriggerEnter(*contact.collider);
                break;
            case Kind::TriggerExit:
                listener.OnTriggerExit(*contact.collider);
                break;
            case Kind::ContactEnter:
                listener.OnContactEnter(contact);
                break;
            case Kind::ContactExit:
                listener.OnContactExit(*contact.collider);
                break;
        }
    }
}

}  // namespace holdout
