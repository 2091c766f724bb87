#include "platform/ui/UiDrawListCollector.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiSystem.h"

namespace holdout {

namespace {
bool HasRunningCanvas(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        if (const auto* canvas = dynamic_cast<const Canvas*>(component.get()); canvas && canvas->IsRunning())
            return true;
    }
    return false;
}

const RectTransform* RectOf(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        if (const auto* rect = dynamic_cast<const RectTransform*>(component.get())) return rect;
    }
    return nullptr;
}
}  // namespace

void UiDrawListCollector::CollectDraws(FrameDraws& draws) {
    // Looked up on the first collection, when every system of the world exists.
    if (!_uiLooked) {
        _ui = _world.GetSystem<UiSystem>();
        _uiLooked = true;
    }
    if (!_ui) return;
    const EventSystem* events = _ui->CurrentEventSystem();
    _pressed = events ? events->Pressed() : nullptr;
    _layers.clear();
    const auto& canvases = _ui->Canvases();
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        if (Canvas* canvas = canvases[i].Get()) _layers.push_back(Layer{canvas, i});
    }
    std::sort(_layers.begin(), _layers.end(), [](const Layer& a, const Layer& b) {
        if (a.canvas->SortOrder != b.canvas->SortOrder) return a.canvas->SortOrder < b.canvas->SortOrder;
        return a.order < b.order;
    });
    for (const Layer& layer : _layers) {
        const SceneObject& root = layer.canvas->Object();
        Above above;
        if (const SceneObject* parent = root.GetParent()) {
            above.hasParent = true;
            above.world = parent->GetTransform().LocalToWorld();
            above.lossyScale = parent->GetTransform().GetLossyScale();
            if (const RectTransform* rect = RectOf(root)) above.area = rect->ParentArea();
        }
        Walk(root, above, CanvasGroup::On(root).alpha, layer.canvas->ScaleFactor(), true, draws.ui);
    }
}

void UiDrawListCollector::Walk(const SceneObject& object, const Above& above, float groupAlpha, float scale,
                               bool isRoot, UiDrawList& out) {
    if (!object.IsActiveInHierarchy()) return;
    if (!isRoot) {
        if (HasRunningCanvas(object)) return;
        groupAlpha *= CanvasGroup::OwnGroups(object).alpha;
    }
    if (groupAlpha <= 0.0f) return;

    // The same products, in the same order, as the transform's own world position and scale.
    const Transform& transform = object.GetTransform();
    Above below;
    below.hasParent = true;
    below.world = above.hasParent ? above.world * transform.LocalMatrix() : transform.LocalMatrix();
    below.lossyScale =
        above.hasParent ? above.lossyScale * transform.GetLocalScale() : transform.GetLocalScale();
    const RectTransform* rect = RectOf(object);
    if (rect) {
        below.area = rect->OwnArea(above.area);
        const glm::vec3 position =
            above.hasParent ? glm::vec3(above.world * glm::vec4(transform.GetLocalPosition(), 1.0f))
                            : transform.GetLocalPosition();
        const Rect screen = rect->ScreenRectIn(above.area, position, below.lossyScale);
        for (const auto& component : object.Components()) {
            if (!component->IsRunning()) continue;
            UiElement element;
            element.rect = screen;
            element.groupAlpha = groupAlpha;
            if (const auto* graphic = dynamic_cast<const Graphic*>(component.get())) {
                element.color = graphic->GetColor();
                element.color.a *= groupAlpha;
                if (const auto* image = dynamic_cast<const Image*>(graphic)) {
                    element.kind = UiElementKind::Image;
                    element.sprite = image->GetSprite().get();
                    element.fillAmount = image->GetFillAmount();
                } else if (const auto* label = dynamic_cast<const Label*>(graphic)) {
                    element.kind =
                        dynamic_cast<const RichText*>(label) ? UiElementKind::RichText : UiElementKind::Text;
                    element.text = label->GetText();
                    element.fontSize = label->GetFontSize() * scale;
                    element.alignment = label->GetAlignment();
                } else {
                    continue;
                }
            } else if (const auto* selectable = dynamic_cast<const Selectable*>(component.get())) {
                element.interactable = selectable->IsInteractable();
                element.pressed = _pressed == selectable;
                if (const auto* slider = dynamic_cast<const Slider*>(selectable)) {
                    element.kind = UiElementKind::Slider;
                    element.value = slider->GetValue();
                    element.minValue = slider->MinValue;
                    element.maxValue = slider->MaxValue;
                } else if (dynamic_cast<const Button*>(selectable)) {
                    element.kind = UiElementKind::Button;
                } else {
                    continue;
                }
            } else {
                continue;
            }
            out.elements.push_back(element);
        }
    }
    for (const auto& child : object.Children()) Walk(*child, below, groupAlpha, scale, false, out);
}

}  // namespace holdout
