/*
 * Combines an element's own switch with the canvas groups over it, and finds the rectangle that
 * hit testing uses.
 */
#include "platform/ui/Selectable.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace holdout {

void Selectable::Register(Registry& registry) {
    registry.Add<Selectable>("Selectable").Field<&Selectable::_interactable>("Interactable");
}

void Selectable::OnFirstFrame() {
    // A missing rectangle only earns a warning; the element keeps running, but UiSystem's walk
    // passes over it.
    if (GetRectTransform()) return;
    std::string path = Object().GetName();
    // Built from the object upward by prepending, which gives a path such as "Menu/Panel/Play".
    for (const SceneObject* o = Object().GetParent(); o; o = o->GetParent()) path = o->GetName() + "/" + path;
    Log::Warning("{} on \"{}\" has no RectTransform: the pointer cannot reach it", Class().Name(), path);
}

bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::On(Object()).interactable;
}

RectTransform* Selectable::GetRectTransform() const {
    return Object().GetComponent<RectTransform>();
}

}  // namespace holdout
