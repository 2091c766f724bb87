#pragma once

// A rectangle filled with its sprite tinted by its colour, or with the plain colour when it has no
// sprite. FillAmount is the share of the image that is drawn, from the left edge, from 0 (nothing) to
// 1 (all of it), for bars and gauges.
//
// Level data: {"class": "Image", "Color": [1, 1, 1, 1], "FillAmount": 1, "Sprite": ""} (the defaults);
// FillAmount from 0 to 1; "Sprite" is an image file under the data root ("textures/arrow.png"), read
// when the level data loads (a file that is missing or not an image stops the load).

#include <memory>
#include <string>

#include "platform/ui/Graphic.h"

namespace holdout {

class Registry;
class Texture;

class Image : public Graphic {
public:
    static void Register(Registry& registry);

    float GetFillAmount() const { return _fillAmount; }
    // Clamped to [0, 1].
    void SetFillAmount(float fillAmount);

    const std::shared_ptr<const Texture>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<const Texture> sprite) { _sprite = std::move(sprite); }

    void OnCreate() override;

private:
    float _fillAmount = 1.0f;
    // The sprite's file as level data names it; read into _sprite when the image is created.
    std::string _spriteFile;
    std::shared_ptr<const Texture> _sprite;
};

}  // namespace holdout
