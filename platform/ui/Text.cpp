/*
 * Registers the plain label, which adds no fields to Label's.
 */
#include "platform/ui/Text.h"

#include "platform/core/Registry.h"

namespace holdout {

void Text::Register(Registry& registry) {
    registry.Add<Text>("Text").Inherit<Label>();
}

}  // namespace holdout
