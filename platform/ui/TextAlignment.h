#pragma once

// Where a text sits in its rectangle: vertically upper, middle or lower, horizontally left, centre
// or right. Level data names them "UpperLeft" ... "LowerRight".

#include <cstdint>
#include <optional>
#include <string_view>

namespace holdout {

enum class TextAlignment : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// The alignment of a level-data name, or nothing.
std::optional<TextAlignment> ParseTextAlignment(std::string_view name);

// 0 left, 0.5 centre, 1 right; 0 lower, 0.5 middle, 1 upper.
float HorizontalShare(TextAlignment alignment);
float VerticalShare(TextAlignment alignment);

}  // namespace holdout
