/*
 * Registers the colour of drawn elements and works out their opacity: alpha 0.5 under one group of
 * 0.5 gives 0.25.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/Registry.h"
#include "platform/ui/CanvasGroup.h"

namespace holdout {

void Graphic::Register(Registry& registry) {
    registry.Add<Graphic>("Graphic").Field<&Graphic::_color>("Color");
}

float Graphic::EffectiveAlpha() const {
    return _color.a * CanvasGroup::On(Object()).alpha;
}

}  // namespace holdout
