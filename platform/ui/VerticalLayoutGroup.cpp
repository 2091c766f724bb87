#include "platform/ui/VerticalLayoutGroup.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace holdout {

void VerticalLayoutGroup::Register(Registry& registry) {
    registry.Add<VerticalLayoutGroup>("VerticalLayoutGroup")
        .Field<&VerticalLayoutGroup::Spacing>("Spacing")
        .Field<&VerticalLayoutGroup::PaddingTop>("PaddingTop")
        .Field<&VerticalLayoutGroup::Columns>("Columns")
        .Field<&VerticalLayoutGroup::ColumnSpacing>("ColumnSpacing")
        .Check([](const Component& component, const Content&) -> DataProblem {
            if (static_cast<const VerticalLayoutGroup&>(component).Columns < 1)
                return {"Columns", "expected at least 1 column"};
            return {};
        });
}

void VerticalLayoutGroup::OnLateFrame() {
    float top = PaddingTop;
    float rowHeight = 0.0f;
    int column = 0;
    for (const auto& child : Object().Children()) {
        if (!child->IsActiveSelf()) continue;
        RectTransform* rect = child->GetComponent<RectTransform>();
        // A child of no height (a holder of code, say) takes no place in the list.
        if (!rect || rect->Size().y <= 0.0f) continue;
        const glm::vec2 current = rect->GetAnchoredPosition();
        glm::vec2 wanted{current.x, -top};
        if (Columns > 1)
            wanted.x = (static_cast<float>(column) - static_cast<float>(Columns - 1) / 2.0f) * ColumnSpacing;
        // Only a real change moves the child (read-backs carry rounding), so a settled list costs one
        // read per child.
        if (glm::distance(current, wanted) > 0.001f) rect->SetAnchoredPosition(wanted);
        rowHeight = std::max(rowHeight, rect->Size().y);
        if (++column == Columns) {
            top += rowHeight + Spacing;
            rowHeight = 0.0f;
            column = 0;
        }
    }
}

}  // namespace holdout
