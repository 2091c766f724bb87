/*
 * Looks alignments up by name and turns them into horizontal and vertical fractions, by arithmetic
 * that relies on the enum running row by row from the top, three to a row.
 */
#include "platform/ui/TextAlignment.h"

#include <array>
#include <utility>

namespace holdout {

namespace {
constexpr std::array<std::pair<std::string_view, TextAlignment>, 9> Names{{
    {"UpperLeft", TextAlignment::UpperLeft},
    {"UpperCenter", TextAlignment::UpperCenter},
    {"UpperRight", TextAlignment::UpperRight},
    {"MiddleLeft", TextAlignment::MiddleLeft},
    {"MiddleCenter", TextAlignment::MiddleCenter},
    {"MiddleRight", TextAlignment::MiddleRight},
    {"LowerLeft", TextAlignment::LowerLeft},
    {"LowerCenter", TextAlignment::LowerCenter},
    {"LowerRight", TextAlignment::LowerRight},
}};
}  // namespace

// The match is exact, case included; an unknown or empty name gives nullopt.
std::optional<TextAlignment> ParseTextAlignment(std::string_view name) {
    for (const auto& [text, alignment] : Names) {
        if (text == name) return alignment;
    }
    return std::nullopt;
}

// The remainder is the column: LowerCenter is 7, 7 % 3 = 1, giving 0.5.
float HorizontalShare(TextAlignment alignment) {
    return static_cast<float>(static_cast<int>(alignment) % 3) * 0.5f;
}

// The quotient is the row from the top: LowerCenter gives 7 / 3 = 2, so 1 - 1 = 0.
float VerticalShare(TextAlignment alignment) {
    return 1.0f - static_cast<float>(static_cast<int>(alignment) / 3) * 0.5f;
}

}  // namespace holdout
