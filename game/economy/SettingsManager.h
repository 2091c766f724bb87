#pragma once

// Opens and closes the settings panel. The panel's open state lives in its animation controller, as
// the bool parameter "Open".

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace holdout {

class Animator;
class Registry;

class SettingsManager : public Component {
public:
    static void Register(Registry& registry);

    // Flips "Open" on Anim.
    void OpenCloseSettings();

    Handle<Animator> Anim;

private:
    // The "Open" parameter of Anim's controller, looked up on first use.
    int _openId = -1;
    bool _openResolved = false;
};

}  // namespace holdout
