/*
 * Drives two arrow images purely through their alpha, which is also the only record of how far a
 * fade has got. ShowLeft and ShowRight set it to 1, and OnFrame lowers both arrows independently,
 * so a new blow during a fade simply starts that arrow again from opaque.
 */
#include "game/player/DamagesArrows.h"

#include "platform/core/Color.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

namespace holdout {

namespace {

void SetAlpha(const Handle<Image>& arrow, float alpha) {
    if (Image* image = arrow.Get()) image->SetColor(Color{1.0f, 1.0f, 1.0f, alpha});
}

void Fade(const Handle<Image>& arrow, float frameTime) {
    const Image* image = arrow.Get();
    // Takes the frame time in seconds off the alpha, so 1 becomes 0.98 after 0.02 s; at 0 or below
    // the image is no longer written.
    if (image && image->GetColor().a > 0.0f) SetAlpha(arrow, image->GetColor().a - frameTime);
}

}  // namespace

void DamagesArrows::Register(Registry& registry) {
    registry.Add<DamagesArrows>("DamagesArrows")
        .Field<&DamagesArrows::LeftArrow>("LeftArrow")
        .Field<&DamagesArrows::RightArrow>("RightArrow");
}

void DamagesArrows::OnFirstFrame() {
    SetAlpha(LeftArrow, 0.0f);
    SetAlpha(RightArrow, 0.0f);
}

void DamagesArrows::OnFrame() {
    const float frameTime = GetTime().deltaTime;
    Fade(LeftArrow, frameTime);
    Fade(RightArrow, frameTime);
}

void DamagesArrows::ShowLeft() {
    SetAlpha(LeftArrow, 1.0f);
}

void DamagesArrows::ShowRight() {
    SetAlpha(RightArrow, 1.0f);
}

}  // namespace holdout
