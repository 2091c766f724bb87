/*
 * Fires the greeting trigger of a randomly drawn child, using a cached list with one entry per
 * child in child order. The list is filled on the first greeting and rebuilt whole when the child
 * count or the drawn child no longer matches it.
 */
#include "game/economy/GreetingsManager.h"

#include "platform/animation/Animator.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace holdout {

void GreetingsManager::Register(Registry& registry) {
    registry.Add<GreetingsManager>("GreetingsManager").Listener<&GreetingsManager::Greet>("Greet");
}

void GreetingsManager::Greet() {
    const SceneObject& self = Object();
    const std::size_t count = self.ChildCount();
    // Without a character there is no one to greet.
    if (count == 0) return;
    const auto index = static_cast<std::size_t>(GetWorld().GetRandom().Range(0, static_cast<int>(count)));
    // The count is compared first because it guards the index: with an empty list and three
    // children, the list is built before any entry is read.
    if (_greeters.size() != count || _greeters[index].child.Get() != &self.GetChild(index)) FindGreeters();
    const Greeter& greeter = _greeters[index];
    if (Animator* animator = greeter.animator.Get()) animator->SetTrigger(greeter.greetId);
}

void GreetingsManager::FindGreeters() {
    const SceneObject& self = Object();
    _greeters.clear();
    for (std::size_t i = 0; i < self.ChildCount(); ++i) {
        SceneObject& child = self.GetChild(i);
        Animator* animator = child.GetComponent<Animator>();
        // A child without an animator still gets an entry, so list positions keep matching child
        // positions; drawing it plays nothing.
        _greeters.push_back({child, animator, animator ? animator->ParameterId("Greet") : -1});
    }
}

}  // namespace holdout
