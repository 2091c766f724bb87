/*
 * Works out rectangles from anchors, pivot and size, and keeps the Transform's local position in
 * step with them. Once the element is placed, that local position is what counts, and the anchored
 * position is derived from it; until then the stored field holds the value. Areas are measured
 * from their owner's pivot and computed on demand by walking up the parents. Changing a layout
 * value keeps the anchored position and passes the changed area down to the children.
 */
#include "platform/ui/RectTransform.h"

#include <glm/common.hpp>

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace holdout {

void RectTransform::Register(Registry& registry) {
    registry.Add<RectTransform>("RectTransform")
        .Field<&RectTransform::_anchorMin>("AnchorMin")
        .Field<&RectTransform::_anchorMax>("AnchorMax")
        .Field<&RectTransform::_pivot>("Pivot")
        .Field<&RectTransform::_anchoredPosition>("AnchoredPosition")
        .Field<&RectTransform::_sizeDelta>("SizeDelta")
        .Check([](const Component& component, const Content&) -> DataProblem {
            const auto& rect = static_cast<const RectTransform&>(component);
            if (rect._anchorMin.x > rect._anchorMax.x || rect._anchorMin.y > rect._anchorMax.y)
                return {"AnchorMin", "AnchorMin may not exceed AnchorMax on either axis"};
            return {};
        });
}

// Asks the getter for the anchored position, because the field of a placed source is no longer
// kept up to date. _placed is not copied.
RectTransform::RectTransform(const RectTransform& other)
    : Component(other),
      _anchorMin(other._anchorMin),
      _anchorMax(other._anchorMax),
      _pivot(other._pivot),
      _anchoredPosition(other.GetAnchoredPosition()),
      _sizeDelta(other._sizeDelta) {}

void RectTransform::OnCreate() {
    // A canvas places its own object, whichever of the two is created first.
    if (!Object().GetComponent<Canvas>()) SetLocalPivot(AnchorReference(ParentArea()) + _anchoredPosition);
    // From here on the anchored position is read from the Transform, and setters move the element
    // at once.
    _placed = true;
}

// ---- Layout values --------------------------------------------------------------------------------

glm::vec2 RectTransform::GetAnchoredPosition() const {
    if (!_placed) return _anchoredPosition;
    return LocalPivot() - AnchorReference(ParentArea());
}

void RectTransform::SetAnchorMin(glm::vec2 anchorMin) {
    Modify([&] { _anchorMin = anchorMin; });
}

void RectTransform::SetAnchorMax(glm::vec2 anchorMax) {
    Modify([&] { _anchorMax = anchorMax; });
}

void RectTransform::SetAnchors(glm::vec2 anchorMin, glm::vec2 anchorMax) {
    Modify([&] {
        _anchorMin = anchorMin;
        _anchorMax = anchorMax;
    });
}

void RectTransform::SetPivot(glm::vec2 pivot) {
    Modify([&] { _pivot = pivot; });
}

void RectTransform::SetSizeDelta(glm::vec2 sizeDelta) {
    Modify([&] { _sizeDelta = sizeDelta; });
}

void RectTransform::SetAnchoredPosition(glm::vec2 anchoredPosition) {
    if (!_placed) {
        _anchoredPosition = anchoredPosition;
        return;
    }
    SetLocalPivot(AnchorReference(ParentArea()) + anchoredPosition);
}

// ---- Rectangles -----------------------------------------------------------------------------------

glm::vec2 RectTransform::Size() const {
    return SizeIn(ParentArea());
}

Rect RectTransform::LocalRect() const {
    const Area own = OwnArea(ParentArea());
    return Rect{own.min.x, own.min.y, own.size.x, own.size.y};
}

Rect RectTransform::ScreenRect() const {
    const Transform& transform = GetTransform();
    return ScreenRectIn(ParentArea(), transform.GetPosition(), transform.GetLossyScale());
}

Rect RectTransform::ScreenRectIn(const Area& parent, const glm::vec3& position,
                                 const glm::vec3& lossyScale) const {
    // The absolute scale keeps a mirrored element from getting a negative size.
    const glm::vec2 size = SizeIn(parent) * glm::abs(glm::vec2(lossyScale));
    return Rect{position.x - size.x * _pivot.x, position.y - size.y * _pivot.y, size.x, size.y};
}

// ---- Layout ---------------------------------------------------------------------------------------

RectTransform::Area RectTransform::ParentArea() const {
    // The walk ends at the first parent without a RectTransform, even if an object higher up has
    // one.
    const SceneObject* parent = Object().GetParent();
    const RectTransform* rect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    return rect ? rect->OwnArea(rect->ParentArea()) : Area{};
}

glm::vec2 RectTransform::SizeIn(const Area& parent) const {
    // A parent 400 wide, anchors at 0.25 and 0.75 and a size delta of 20 give 400 * 0.5 + 20 =
    // 220. With equal anchors the size is the size delta alone.
    return parent.size * (_anchorMax - _anchorMin) + _sizeDelta;
}

RectTransform::Area RectTransform::OwnArea(const Area& parent) const {
    const glm::vec2 size = SizeIn(parent);
    return Area{-size * _pivot, size};
}

glm::vec2 RectTransform::AnchorReference(const Area& parent) const {
    // The point between the anchors at the pivot's share: with parent min -200, width 400, anchors
    // 0.25 and 0.75 and pivot 0.5, it is -200 + 400 * 0.5 = 0.
    return parent.min + parent.size * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
}

glm::vec2 RectTransform::LocalPivot() const {
    return glm::vec2(GetTransform().GetLocalPosition());
}

void RectTransform::SetLocalPivot(glm::vec2 pivot) {
    Transform& transform = GetTransform();
    transform.SetLocalPosition(glm::vec3(pivot, transform.GetLocalPosition().z));
}

// The offset and the element's own area are taken before the change, since both depend on the
// values it alters. The parent's area does not, so one reading serves both sides.
template <typename Change>
void RectTransform::Modify(Change change) {
    if (!_placed) {
        change();
        return;
    }
    const Area parent = ParentArea();
    const glm::vec2 anchored = LocalPivot() - AnchorReference(parent);
    const Area before = OwnArea(parent);
    change();
    SetLocalPivot(AnchorReference(parent) + anchored);
    FollowArea(before, OwnArea(parent));
}

// Moves the placed children so that each keeps its anchored position in the new area. If the area
// goes from min -200, width 400 to min -300, width 600, a child anchored at 1 with its pivot at
// 190 has offset -10 and moves to 290.
void RectTransform::FollowArea(const Area& before, const Area& after) {
    // Ends the descent early: a child with equal anchors keeps its size, so nothing below it needs
    // to move.
    if (before == after) return;
    for (const auto& child : Object().Children()) {
        RectTransform* rect = child->GetComponent<RectTransform>();
        // A child not yet placed still has its anchored position in the field, and OnCreate will
        // apply it to the area of that moment.
        if (!rect || !rect->_placed) continue;
        const glm::vec2 anchored = rect->LocalPivot() - rect->AnchorReference(before);
        rect->SetLocalPivot(rect->AnchorReference(after) + anchored);
        rect->FollowArea(rect->OwnArea(before), rect->OwnArea(after));
    }
}

}  // namespace holdout
