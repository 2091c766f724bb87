/*
 * Registers the fields that labels share, and turns the alignment's name into its enum value on
 * creation. Level data fills only the name, so GetAlignment does not reflect it until OnCreate has
 * run.
 */
#include "platform/ui/Label.h"

#include "platform/core/Registry.h"

namespace holdout {

void Label::Register(Registry& registry) {
    registry.Add<Label>("Label")
        .Inherit<Graphic>()
        .Field<&Label::_text>("Text")
        .Field<&Label::_fontSize>("FontSize")
        .Field<&Label::_alignmentName>("Alignment")
        .Check([](const Component& component, const Content&) -> DataProblem {
            const auto& label = static_cast<const Label&>(component);
            // Written as a negation so that NaN is refused too, along with zero and negative
            // sizes.
            if (!(label._fontSize > 0.0f)) return {"FontSize", "expected a size above 0"};
            if (!ParseTextAlignment(label._alignmentName))
                return {"Alignment",
                        "expected one of UpperLeft, UpperCenter, UpperRight, MiddleLeft, "
                        "MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight"};
            return {};
        });
}

void Label::OnCreate() {
    _alignment = ParseTextAlignment(_alignmentName).value_or(TextAlignment::MiddleCenter);
}

}  // namespace holdout
