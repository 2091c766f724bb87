/*
 * Sizes a canvas to the screen and keeps it listed with the UiSystem while it is enabled. OnCreate
 * makes sure the object has a RectTransform, which FitScreen relies on. FitScreen stores the
 * screen size it lays out for, and ScaleFactor reads that stored size, so the factor stays in step
 * with the layout until the next fit.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace holdout {

namespace {
UiSystem& SystemOf(const Component& component) {
    UiSystem* system = component.GetWorld().GetSystem<UiSystem>();
    assert(system && "the UI system is announced when the UI classes are registered");
    return *system;
}
}  // namespace

void Canvas::Register(Registry& registry) {
    registry.Add<Canvas>("Canvas")
        .Field<&Canvas::ReferenceResolution>("ReferenceResolution")
        .Field<&Canvas::SortOrder>("SortOrder")
        .Check([](const Component& component, const Content&) -> DataProblem {
            const glm::vec2& reference = static_cast<const Canvas&>(component).ReferenceResolution;
            // ScaleFactor divides by both axes, and FitScreen divides by the result.
            if (reference.x <= 0.0f || reference.y <= 0.0f)
                return {"ReferenceResolution", "ReferenceResolution must be above 0 on both axes"};
            return {};
        });
}

// The stored screen size is left at 0 in the copy, so its first FitScreen does not return early.
Canvas::Canvas(const Canvas& other)
    : Component(other), ReferenceResolution(other.ReferenceResolution), SortOrder(other.SortOrder) {}

void Canvas::OnCreate() {
    if (!Object().GetComponent<RectTransform>()) Object().AddComponent<RectTransform>();
    FitScreen();
}

void Canvas::OnEnable() {
    // The screen may have changed size while the canvas was disabled, so it is fitted before the
    // system gets it.
    FitScreen();
    SystemOf(*this).AddCanvas(*this);
}

void Canvas::OnDisable() {
    SystemOf(*this).RemoveCanvas(*this);
}

float Canvas::ScaleFactor() const {
    // Before the first layout the stored size is 0, and the current screen size stands in.
    const float width = static_cast<float>(_screenWidth ? _screenWidth : Screen::Width());
    const float height = static_cast<float>(_screenHeight ? _screenHeight : Screen::Height());
    return std::min(width / ReferenceResolution.x, height / ReferenceResolution.y);
}

RectTransform& Canvas::GetRectTransform() const {
    RectTransform* rect = Object().GetComponent<RectTransform>();
    assert(rect && "a canvas adds a RectTransform to its object when it is created");
    return *rect;
}

void Canvas::FitScreen() {
    // Only a new screen size gets past this line; a changed ReferenceResolution or parent scale
    // alone does not cause a new layout.
    if (_screenWidth == Screen::Width() && _screenHeight == Screen::Height()) return;
    _screenWidth = Screen::Width();
    _screenHeight = Screen::Height();
    // Must follow the two assignments above, since ScaleFactor reads them.
    const float scale = ScaleFactor();

    Transform& transform = GetTransform();
    const SceneObject* parent = Object().GetParent();
    const glm::vec3 parentScale = parent ? parent->GetTransform().GetLossyScale() : glm::vec3(1.0f);
    const glm::vec3 local = transform.GetLocalScale();
    // Divides the parent's world scale out: for a scale of 0.5 under a parent at 2, the local
    // scale is 0.25, and 2 * 0.25 gives 0.5 again. The local z is kept.
    transform.SetLocalScale(glm::vec3(scale / parentScale.x, scale / parentScale.y, local.z));

    RectTransform& rect = GetRectTransform();
    rect.SetPivot(glm::vec2(0.0f));
    rect.SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
    // A 540x1200 screen with a 1080x1920 reference gives min(0.5, 0.625) = 0.5, so the canvas is
    // 1080x2400 units: the reference width, and taller than the reference height.
    rect.SetSizeDelta(glm::vec2(static_cast<float>(_screenWidth), static_cast<float>(_screenHeight)) / scale);
    transform.SetPosition(glm::vec3(0.0f, 0.0f, transform.GetPosition().z));
}

}  // namespace holdout
