/*
 * Copies a shootable's current life ratio into an image's fill on request and stores nothing
 * itself.
 */
#include "game/enemies/LifeBar.h"

#include "game/enemies/ShootableParent.h"
#include "platform/core/Registry.h"
#include "platform/ui/Image.h"

namespace holdout {

void LifeBar::Register(Registry& registry) {
    registry.Add<LifeBar>("LifeBar")
        .Field<&LifeBar::Shootable>("Shootable")
        .Field<&LifeBar::Filler>("Filler")
        .Listener<&LifeBar::UpdateLife>("UpdateLife");
}

void LifeBar::UpdateLife() {
    const ShootableParent* shootable = Shootable.Get();
    Image* filler = Filler.Get();
    // A life of 30 out of 120 gives 0.25. With either handle empty the fill is left alone.
    if (shootable && filler) filler->SetFillAmount(shootable->GetLifeRatio());
}

}  // namespace holdout
