#pragma once

// The third-person soldier's animations: fires the triggers "reloadTrigger" and "death" of the
// animation controller on its own object, found on the first frame.
//
// Level data: none; its object carries an Animator. Listener: ReloadAnimation (bound to the active
// gun's OnReload). The cover calls Death when the player dies.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace holdout {

class Animator;
class Registry;

class ThirdPerson : public Component {
public:
    static void Register(Registry& registry);

    void OnFirstFrame() override;

    void ReloadAnimation();
    void Death();

private:
    void Fire(int trigger);

    Handle<Animator> _animator;
    int _reloadTrigger = -1;
    int _deathTrigger = -1;
};

}  // namespace holdout
