#pragma once

// The two side arrows that tell where a blow came from. Both are invisible from the first frame on;
// a shown arrow is opaque white and fades out in one second (its last step may leave the alpha a
// little below 0, which shows as invisible).
//
// Level data: "LeftArrow", "RightArrow" (Image).

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace holdout {

class Image;
class Registry;

class DamagesArrows : public Component {
public:
    static void Register(Registry& registry);

    void OnFirstFrame() override;
    void OnFrame() override;

    void ShowLeft();
    void ShowRight();

    Handle<Image> LeftArrow;
    Handle<Image> RightArrow;
};

}  // namespace holdout
