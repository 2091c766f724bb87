/*
 * Keeps a world's canvases and event systems, and finds the element under a point. BeginFrame fits
 * the canvases, then has the front event system read the pointer, and its presses and releases
 * come back here through Raycast. Raycast orders the canvases from the top down and Walk searches
 * each one depth first. The order of both lists matters: it picks the current event system and
 * settles ties between canvases.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace holdout {

namespace {
template <typename T>
void Remove(std::vector<Handle<T>>& list, T& item) {
    const auto it = std::find(list.begin(), list.end(), Handle<T>(item));
    // Erasing keeps the others in order, so the next oldest event system takes over when the front
    // one leaves.
    if (it != list.end()) list.erase(it);
}

// Counts running canvases only, so objects under a disabled nested canvas are still walked as part
// of the outer one.
bool HasRunningCanvas(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        if (const auto* canvas = dynamic_cast<const Canvas*>(component.get()); canvas && canvas->IsRunning())
            return true;
    }
    return false;
}
}  // namespace

void UiSystem::BeginFrame() {
    // Looked up on the first frame, when every system of the world exists.
    if (!_inputLooked) {
        _input = _world.GetSystem<Input>();
        // A separate flag, so a world without Input is not searched again each frame.
        _inputLooked = true;
    }
    // Done before the pointer is read, so hits are tested against the fitted rectangles. FitScreen
    // must not add or remove canvases, as that would invalidate this loop.
    for (const Handle<Canvas>& canvas : _canvases) canvas->FitScreen();
    if (!_input) return;
    if (EventSystem* eventSystem = CurrentEventSystem()) eventSystem->ReadPointer(*_input);
}

void UiSystem::AddCanvas(Canvas& canvas) {
    _canvases.emplace_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    Remove(_canvases, canvas);
}

void UiSystem::AddEventSystem(EventSystem& eventSystem) {
    _eventSystems.emplace_back(eventSystem);
}

void UiSystem::RemoveEventSystem(EventSystem& eventSystem) {
    Remove(_eventSystems, eventSystem);
}

EventSystem* UiSystem::CurrentEventSystem() const {
    return _eventSystems.empty() ? nullptr : _eventSystems.front().Get();
}

Selectable* UiSystem::Raycast(glm::vec2 point) {
    _layers.clear();
    for (std::size_t i = 0; i < _canvases.size(); ++i) {
        if (Canvas* canvas = _canvases[i].Get()) _layers.push_back(Layer{canvas, i});
    }
    // Of canvases added with SortOrder 0, 5 and 5, the third is tried first, then the second, then
    // the first.
    std::sort(_layers.begin(), _layers.end(), [](const Layer& a, const Layer& b) {
        if (a.canvas->SortOrder != b.canvas->SortOrder) return a.canvas->SortOrder > b.canvas->SortOrder;
        return a.order > b.order;
    });
    for (const Layer& layer : _layers) {
        if (Selectable* hit = Walk(layer.canvas->Object(), point, true)) return hit;
    }
    return nullptr;
}

Selectable* UiSystem::Walk(SceneObject& object, glm::vec2 point, bool isRoot) {
    if (!object.IsActiveInHierarchy()) return nullptr;
    // A canvas under this one is walked as a canvas of its own.
    if (!isRoot && HasRunningCanvas(object)) return nullptr;
    // A canvas is under the groups of its ancestors as well.
    const CanvasGroup::Effect groups = isRoot ? CanvasGroup::On(object) : CanvasGroup::OwnGroups(object);
    // Below the root, the groups of higher objects were already tested on the way down, so one
    // blocking group cuts off its whole branch.
    if (!groups.interactable || !groups.blocksRaycasts) return nullptr;
    // Later siblings are drawn over earlier ones, and children over their parent.
    const auto& children = object.Children();
    // The test comes before the decrement, so the unsigned index runs from size - 1 to 0 and an
    // empty list is skipped.
    for (std::size_t i = children.size(); i-- > 0;) {
        if (Selectable* hit = Walk(*children[i], point, false)) return hit;
    }
    for (const auto& component : object.Components()) {
        auto* selectable = dynamic_cast<Selectable*>(component.get());
        // Asks for the element's own switch only; the groups were settled above, and
        // IsInteractable would climb the parents again.
        if (!selectable || !selectable->IsRunning() || !selectable->GetInteractable()) continue;
        const RectTransform* rect = selectable->GetRectTransform();
        if (rect && rect->ScreenRect().Contains(point)) return selectable;
    }
    return nullptr;
}

}  // namespace holdout
