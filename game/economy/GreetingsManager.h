#pragma once

// Plays a greeting on one of its scene object's children, the greeting characters, chosen at random:
// the trigger "Greet" of that child's animation controller.

#include <vector>

#include "game/flow/SingletonBaseClass.h"
#include "platform/core/Handle.h"

namespace holdout {

class Animator;
class Registry;

class GreetingsManager : public SingletonBaseClass<GreetingsManager> {
public:
    static void Register(Registry& registry);

    // Draws a child uniformly from the world's shared generator and greets with it.
    void Greet();

private:
    // A child with its animation controller and that controller's "Greet" trigger.
    struct Greeter {
        Handle<SceneObject> child;
        Handle<Animator> animator;
        int greetId = -1;
    };

    // Looks up every child's controller and trigger again.
    void FindGreeters();

    std::vector<Greeter> _greeters;
};

}  // namespace holdout
