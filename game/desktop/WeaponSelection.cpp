/*
 * Walks the holder's children once and settles each by comparing its index with selectedWeapon, so
 * changing the number after the first frame has no effect.
 */
#include "game/desktop/WeaponSelection.h"

#include "game/weapon/Gun_Controller.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"

namespace holdout {

void WeaponSelection::Register(Registry& registry) {
    registry.Add<WeaponSelection>("WeaponSelection")
        .Field<&WeaponSelection::selectedWeapon>("selectedWeapon");
}

void WeaponSelection::OnFirstFrame() {
    SelectWeapon();
}

void WeaponSelection::SelectWeapon() {
    const SceneObject& holder = Object();
    for (std::size_t i = 0; i < holder.ChildCount(); ++i) {
        SceneObject& child = holder.GetChild(i);
        // The signed comparison lets -1 match no child, where an unsigned one would turn it into a
        // huge index.
        if (static_cast<int>(i) == selectedWeapon)
            child.SetActive(true);
        else if (Gun_Controller* gun = child.GetComponent<Gun_Controller>())
            gun->Deactivation();
    }
}

}  // namespace holdout
