/*
 * Registers the text field on top of what Graphic already registers.
 */
#include "platform/ui/Label.h"

#include "platform/core/Registry.h"

namespace holdout {

void Label::Register(Registry& registry) {
    registry.Add<Label>("Label").Inherit<Graphic>().Field<&Label::_text>("Text");
}

}  // namespace holdout
