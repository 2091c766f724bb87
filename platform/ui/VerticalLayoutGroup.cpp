#include "platform/ui/VerticalLayoutGroup.h"

#include <glm/geometric.hpp>

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace holdout {

void VerticalLayoutGroup::Register(Registry& registry) {
    registry.Add<VerticalLayoutGroup>("VerticalLayoutGroup")
        .Field<&VerticalLayoutGroup::Spacing>("Spacing")
        .Field<&VerticalLayoutGroup::PaddingTop>("PaddingTop");
}

void VerticalLayoutGroup::OnLateFrame() {
    float top = PaddingTop;
    for (const auto& child : Object().Children()) {
        if (!child->IsActiveSelf()) continue;
        RectTransform* rect = child->GetComponent<RectTransform>();
        if (!rect) continue;
        const glm::vec2 current = rect->GetAnchoredPosition();
        const glm::vec2 wanted{current.x, -top};
        // Only a real change moves the child (read-backs carry rounding), so a settled list costs one
        // read per child.
        if (glm::distance(current, wanted) > 0.001f) rect->SetAnchoredPosition(wanted);
        top += rect->Size().y + Spacing;
    }
}

}  // namespace holdout
