/*
 * Puts the UI's component classes into the registry it is given and hands WorldSystem a factory
 * for each of the two UI systems, which build their system for the world they are passed.
 */
#include "platform/ui/UiClasses.h"

#include <memory>

#include "platform/core/WorldSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawListCollector.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace holdout {

// Base classes go in ahead of those derived from them: Graphic before Image and Label, Label
// before Text and RichText, Selectable before Button and Slider.
void RegisterUiClasses(Registry& registry) {
    RectTransform::Register(registry);
    Canvas::Register(registry);
    CanvasGroup::Register(registry);
    Graphic::Register(registry);
    Image::Register(registry);
    Label::Register(registry);
    Text::Register(registry);
    RichText::Register(registry);
    Selectable::Register(registry);
    Button::Register(registry);
    Slider::Register(registry);
    EventSystem::Register(registry);
    VerticalLayoutGroup::Register(registry);
    WorldSystem::AddKind([](World& world) { return std::make_unique<UiSystem>(world); });
    // The collector finds the UiSystem of its world by lookup at its first collection, not at
    // construction.
    WorldSystem::AddKind([](World& world) { return std::make_unique<UiDrawListCollector>(world); });
}

}  // namespace holdout
