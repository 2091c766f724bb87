/*
 * Flattens the running canvases into a list of elements in paint order. CollectDraws sorts the
 * canvases and works out what lies above each canvas root; Walk then carries the matrix, parent
 * area, opacity and pointer switch down the tree, appending an object's elements before it visits
 * the children. Components are told apart by the bits KindOf keeps per class, and those bits are
 * what make the static_casts valid. The held selectable is read once per collection, before the
 * walks compare against it.
 */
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

// A linear search by class pointer, falling back to the casts on a miss. Bits add up along the
// inheritance chain: a RichText gets IsGraphic, IsLabel and IsRichText, 8 + 32 + 64 = 104. A class
// that is nothing to the UI is stored too, with 0, so it is not cast again.
std::uint16_t UiDrawListCollector::KindOf(const Component& component) {
    const ClassInfo* type = &component.Class();
    for (const auto& [known, kind] : _kinds)
        if (known == type) return kind;
    std::uint16_t kind = 0;
    if (dynamic_cast<const Canvas*>(&component)) kind |= IsCanvas;
    if (dynamic_cast<const CanvasGroup*>(&component)) kind |= IsGroup;
    if (dynamic_cast<const RectTransform*>(&component)) kind |= IsRect;
    if (dynamic_cast<const Graphic*>(&component)) kind |= IsGraphic;
    if (dynamic_cast<const Image*>(&component)) kind |= IsImage;
    if (dynamic_cast<const Label*>(&component)) kind |= IsLabel;
    if (dynamic_cast<const RichText*>(&component)) kind |= IsRichText;
    if (dynamic_cast<const Selectable*>(&component)) kind |= IsSelectable;
    if (dynamic_cast<const Slider*>(&component)) kind |= IsSlider;
    if (dynamic_cast<const Button*>(&component)) kind |= IsButton;
    _kinds.emplace_back(type, kind);
    return kind;
}

// Takes the first match and does not ask whether it is running.
const RectTransform* UiDrawListCollector::RectOf(const SceneObject& object) {
    for (const auto& component : object.Components())
        if (KindOf(*component) & IsRect) return static_cast<const RectTransform*>(component.get());
    return nullptr;
}

// Several running groups on one object combine: opacities 0.5 and 0.5 give 0.25, and one group
// with a switch off turns it off for the object. With no running group the default effect is
// returned.
CanvasGroup::Effect UiDrawListCollector::OwnGroups(const SceneObject& object) {
    CanvasGroup::Effect effect;
    for (const auto& component : object.Components()) {
        if (!(KindOf(*component) & IsGroup) || !component->IsRunning()) continue;
        const auto* group = static_cast<const CanvasGroup*>(component.get());
        effect.alpha *= group->Alpha;
        effect.interactable = effect.interactable && group->Interactable;
        effect.blocksRaycasts = effect.blocksRaycasts && group->BlocksRaycasts;
    }
    return effect;
}

// Starts at the object itself and climbs to the top, past any canvas on the way, so a nested
// canvas still fades with the groups above its parent canvas.
CanvasGroup::Effect UiDrawListCollector::GroupsOn(const SceneObject& object) {
    CanvasGroup::Effect effect;
    for (const SceneObject* o = &object; o; o = o->GetParent()) {
        const CanvasGroup::Effect own = OwnGroups(*o);
        effect.alpha *= own.alpha;
        effect.interactable = effect.interactable && own.interactable;
        effect.blocksRaycasts = effect.blocksRaycasts && own.blocksRaycasts;
    }
    return effect;
}

void UiDrawListCollector::CollectDraws(FrameDraws& draws) {
    // Looked up on the first collection, when every system of the world exists.
    if (!_uiLooked) {
        // The flag, not the pointer, marks the lookup as done, so a world without a UiSystem is
        // not searched again each frame.
        _ui = _world.GetSystem<UiSystem>();
        _uiLooked = true;
    }
    if (!_ui) return;
    const EventSystem* events = _ui->CurrentEventSystem();
    // Stays null without a current event system, and then no element counts as pressed.
    _pressed = events ? events->Pressed() : nullptr;
    _layers.clear();
    const auto& canvases = _ui->Canvases();
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        // A handle that no longer resolves is skipped. The index is the place in the full list, so
        // gaps do no harm to the order.
        if (Canvas* canvas = canvases[i].Get()) _layers.push_back(Layer{canvas, i});
    }
    // std::sort is not stable, so the list position has to break ties between equal SortOrders.
    // Canvases with orders 1, 0, 1 are painted as second, first, third.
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
            // Without a RectTransform on the root the area stays empty; Walk uses it just to lay
            // out the root's own rectangle.
            if (const RectTransform* rect = RectOf(root)) above.area = rect->ParentArea();
        }
        // Includes the root's own groups, which Walk therefore leaves out for the root.
        const CanvasGroup::Effect groups = GroupsOn(root);
        Walk(root, above, groups.alpha, groups.interactable, layer.canvas->ScaleFactor(), true, draws.ui);
    }
}

void UiDrawListCollector::Walk(const SceneObject& object, const Above& above, float groupAlpha,
                               bool interactable, float scale, bool isRoot, UiDrawList& out) {
    if (!object.IsActiveInHierarchy()) return;
    // The root is exempt for two reasons: its own running canvas would end the walk at once, and
    // its groups are already in the values passed in.
    if (!isRoot) {
        // A nested running canvas is painted as a canvas of its own; the object's running groups act
        // on it and everything under it.
        float ownAlpha = 1.0f;
        for (const auto& component : object.Components()) {
            const std::uint16_t kind = KindOf(*component);
            if (!(kind & (IsCanvas | IsGroup)) || !component->IsRunning()) continue;
            if (kind & IsCanvas) return;
            const auto* group = static_cast<const CanvasGroup*>(component.get());
            ownAlpha *= group->Alpha;
            interactable = interactable && group->Interactable;
        }
        groupAlpha *= ownAlpha;
    }
    // Opacities multiply downwards, so nothing beneath could become visible again and the whole
    // subtree is dropped.
    if (groupAlpha <= 0.0f) return;

    // The same products, in the same order, as the transform's own world position and scale.
    const Transform& transform = object.GetTransform();
    Above below;
    below.hasParent = true;
    below.world = above.hasParent ? above.world * transform.LocalMatrix() : transform.LocalMatrix();
    below.lossyScale =
        above.hasParent ? above.lossyScale * transform.GetLocalScale() : transform.GetLocalScale();
    // An object without a rectangle yields no element, but its children are still walked, with an
    // empty parent area at its origin.
    const RectTransform* rect = RectOf(object);
    if (rect) {
        // The object's own area in its local space, which its children receive as their parent
        // area. Its own screen rectangle below is laid out in above.area instead.
        below.area = rect->OwnArea(above.area);
        const glm::vec3 position =
            above.hasParent ? glm::vec3(above.world * glm::vec4(transform.GetLocalPosition(), 1.0f))
                            : transform.GetLocalPosition();
        const Rect screen = rect->ScreenRectIn(above.area, position, below.lossyScale);
        // Each component makes at most one element, in component order, so an image and a button
        // on one object give two elements with the same rectangle.
        for (const auto& component : object.Components()) {
            if (!component->IsRunning()) continue;
            const std::uint16_t kind = KindOf(*component);
            if (!(kind & (IsGraphic | IsSelectable))) continue;
            UiElement element;
            element.rect = screen;
            element.groupAlpha = groupAlpha;
            if (kind & IsGraphic) {
                const auto* graphic = static_cast<const Graphic*>(component.get());
                element.color = graphic->GetColor();
                // A colour alpha of 0.8 under groups of 0.5 ends up as 0.4; groupAlpha keeps the
                // 0.5 separately.
                element.color.a *= groupAlpha;
                if (kind & IsImage) {
                    const auto* image = static_cast<const Image*>(graphic);
                    element.kind = UiElementKind::Image;
                    element.sprite = image->GetSprite().get();
                    element.fillAmount = image->GetFillAmount();
                } else if (kind & IsLabel) {
                    const auto* label = static_cast<const Label*>(graphic);
                    element.kind = (kind & IsRichText) ? UiElementKind::RichText : UiElementKind::Text;
                    // The element's string_view, like its sprite pointer, borrows and does not
                    // own.
                    element.text = label->GetText();
                    // A size of 20 on a canvas scaled by 1.5 becomes 30 pixels.
                    element.fontSize = label->GetFontSize() * scale;
                    element.alignment = label->GetAlignment();
                } else {
                    // A graphic that is neither image nor label has no element kind, so it is left
                    // out.
                    continue;
                }
            } else {
                const auto* selectable = static_cast<const Selectable*>(component.get());
                // Selectable::IsInteractable, with the groups above gathered on the way down.
                element.interactable = selectable->GetInteractable() && interactable;
                element.pressed = _pressed == selectable;
                if (kind & IsSlider) {
                    const auto* slider = static_cast<const Slider*>(selectable);
                    element.kind = UiElementKind::Slider;
                    element.value = slider->GetValue();
                    element.minValue = slider->MinValue;
                    element.maxValue = slider->MaxValue;
                } else if (kind & IsButton) {
                    element.kind = UiElementKind::Button;
                } else {
                    continue;
                }
            }
            out.elements.push_back(element);
        }
    }
    // Opacity and switch go down by value, so what a child's groups change does not reach its
    // siblings.
    for (const auto& child : object.Children())
        Walk(*child, below, groupAlpha, interactable, scale, false, out);
}

}  // namespace holdout
