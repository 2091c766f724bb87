/*
 * Folds the opacity and pointer switches of canvas groups into one Effect. OwnGroups folds the
 * running groups of one object, and On folds those results from the object up through its parents.
 * Both start from 1, true, true, so objects without groups change nothing.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"

namespace holdout {

void CanvasGroup::Register(Registry& registry) {
    registry.Add<CanvasGroup>("CanvasGroup")
        .Field<&CanvasGroup::Alpha>("Alpha")
        .Field<&CanvasGroup::Interactable>("Interactable")
        .Field<&CanvasGroup::BlocksRaycasts>("BlocksRaycasts");
}

CanvasGroup::Effect CanvasGroup::OwnGroups(const SceneObject& object) {
    Effect effect;
    for (const auto& component : object.Components()) {
        const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
        if (!group || !group->IsRunning()) continue;
        effect.alpha *= group->Alpha;
        effect.interactable = effect.interactable && group->Interactable;
        effect.blocksRaycasts = effect.blocksRaycasts && group->BlocksRaycasts;
    }
    return effect;
}

CanvasGroup::Effect CanvasGroup::On(const SceneObject& object) {
    Effect effect;
    for (const SceneObject* o = &object; o; o = o->GetParent()) {
        const Effect own = OwnGroups(*o);
        // Alphas multiply and switches are ANDed: 0.5 here under 0.4 on a parent gives 0.2, and
        // one false switch is final.
        effect.alpha *= own.alpha;
        effect.interactable = effect.interactable && own.interactable;
        effect.blocksRaycasts = effect.blocksRaycasts && own.blocksRaycasts;
    }
    return effect;
}

}  // namespace holdout
