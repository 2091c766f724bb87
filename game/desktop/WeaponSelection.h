#pragma once

// A one-time weapon pick on the weapon holder: on its first frame the child at `selectedWeapon` is
// made active and the gun on every other child is put away. -1, or an index past the last child, puts
// every gun away. Every child other than the selected one carries a Gun_Controller.
//
// Level data: "selectedWeapon" (-1).

#include "platform/core/Component.h"

namespace holdout {

class Registry;

class WeaponSelection : public Component {
public:
    static void Register(Registry& registry);

    void OnFirstFrame() override;

    int selectedWeapon = -1;

private:
    void SelectWeapon();
};

}  // namespace holdout
