#pragma once

// The rectangle of a UI object, laid out against its parent's rectangle.
//
// Every UI object under a canvas carries one. The parent's rectangle (or, when the parent has no
// RectTransform, an empty rectangle at the parent's origin) is the "parent area":
//   - AnchorMin and AnchorMax are fractions of the parent area (0,0 its bottom-left, 1,1 its top-right).
//     Equal anchors pin the object to a point; different ones stretch it with the parent.
//   - Size = parent size * (AnchorMax - AnchorMin) + SizeDelta.
//   - Pivot is the point of the object's own rectangle (as a fraction of its size) that it is placed
//     by, and the origin of its local space.
//   - AnchoredPosition is the pivot's offset from the anchor reference point: the point of the anchor
//     rectangle at the fraction Pivot.
// Sizes and positions are in the object's local units; under a canvas those are canvas units, which
// the canvas's scale turns into pixels.
//
// The object's Transform is kept in step with its rectangle: its local x and y are the pivot's place in
// the parent's local space, so its world position is the pivot's screen point in pixels. The Transform
// is the truth for where the object is: moving the Transform moves the rectangle, and the anchored
// position read back is where the Transform stands. When a rectangle's size or pivot changes (a setter,
// a parent that stretches, a screen of another size), its children are moved so that each keeps its
// anchored position. The Transform's z, rotation and scale are left alone; the rectangle is scaled by
// the Transform's world scale and takes no part in its rotation.
//
// When created, the object is placed at its authored AnchoredPosition (an authored "position" x and y
// is replaced; z is kept). After moving an object to another parent its pivot stays where it was.
//
// Level data: {"class": "RectTransform", "AnchorMin": [0.5, 0.5], "AnchorMax": [0.5, 0.5],
//              "Pivot": [0.5, 0.5], "AnchoredPosition": [0, 0], "SizeDelta": [100, 100]}
// (the defaults shown). AnchorMin may not exceed AnchorMax on either axis.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace holdout {

class Registry;

class RectTransform : public Component {
public:
    static void Register(Registry& registry);

    RectTransform() = default;
    // A copy of a live rectangle takes the anchored position the original has now.
    RectTransform(const RectTransform& other);

    void OnCreate() override;

    const glm::vec2& GetAnchorMin() const { return _anchorMin; }
    const glm::vec2& GetAnchorMax() const { return _anchorMax; }
    const glm::vec2& GetPivot() const { return _pivot; }
    const glm::vec2& GetSizeDelta() const { return _sizeDelta; }
    glm::vec2 GetAnchoredPosition() const;

    void SetAnchorMin(glm::vec2 anchorMin);
    void SetAnchorMax(glm::vec2 anchorMax);
    void SetAnchors(glm::vec2 anchorMin, glm::vec2 anchorMax);
    void SetPivot(glm::vec2 pivot);
    void SetSizeDelta(glm::vec2 sizeDelta);
    void SetAnchoredPosition(glm::vec2 anchoredPosition);

    // The size in the object's local units.
    glm::vec2 Size() const;
    // The rectangle in the object's local space: the pivot is the origin.
    Rect LocalRect() const;
    // The rectangle on the screen, in pixels.
    Rect ScreenRect() const;

    // A rectangle in some object's local space.
    struct Area {
        glm::vec2 min{0.0f};
        glm::vec2 size{0.0f};
        friend bool operator==(const Area&, const Area&) = default;
    };
    // The parent's own area (none without a parent rectangle).
    Area ParentArea() const;
    // This rectangle in its own local space, laid out in the given parent area.
    Area OwnArea(const Area& parent) const;
    // ScreenRect from what it would find above the object: the parent's own area, the object's world
    // position and lossy scale. A walk down the tree hands these on instead of finding them again.
    Rect ScreenRectIn(const Area& parent, const glm::vec3& position, const glm::vec3& lossyScale) const;

private:
    glm::vec2 SizeIn(const Area& parent) const;
    glm::vec2 AnchorReference(const Area& parent) const;
    glm::vec2 LocalPivot() const;
    void SetLocalPivot(glm::vec2 pivot);
    // Applies a change of layout values, keeping this rectangle's anchored position and its children's.
    template <typename Change>
    void Modify(Change change);
    // Moves the children after this rectangle's own area went from `before` to `after`.
    void FollowArea(const Area& before, const Area& after);

    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _pivot{0.5f};
    // The authored anchored position; once placed, the Transform holds it.
    glm::vec2 _anchoredPosition{0.0f};
    glm::vec2 _sizeDelta{100.0f};
    bool _placed = false;
};

}  // namespace holdout
