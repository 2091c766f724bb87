/*
 * Keeps the fill share from 0 to 1 in two ways: the registered check reports level data outside
 * the range, while SetFillAmount moves a runtime value to the nearer end, so 1.5 becomes 1.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/core/Registry.h"

namespace holdout {

void Image::Register(Registry& registry) {
    registry.Add<Image>("Image")
        .Inherit<Graphic>()
        .Field<&Image::_fillAmount>("FillAmount")
        .Check([](const Component& component, const Content&) -> DataProblem {
            const float fill = static_cast<const Image&>(component)._fillAmount;
            if (fill < 0.0f || fill > 1.0f) return {"FillAmount", "FillAmount must be from 0 to 1"};
            return {};
        });
}

void Image::SetFillAmount(float fillAmount) {
    _fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
}

}  // namespace holdout
