/*
 * Registers the rich-text label, which adds no fields to Label's.
 */
#include "platform/ui/RichText.h"

#include "platform/core/Registry.h"

namespace holdout {

void RichText::Register(Registry& registry) {
    registry.Add<RichText>("RichText").Inherit<Label>();
}

}  // namespace holdout
