#pragma once

// The keyboard keys the game reads, with the names input scripts use for them.

#include <cstdint>
#include <optional>
#include <string_view>

namespace holdout {

enum class Key : std::uint8_t {
    Space,
    M,
    Tab,
    Escape,
    W,
    A,
    S,
    D,
    LeftShift,
    LeftControl,
    C,
    R,
    G,
    Q,
    E,
    Alpha1,
    Alpha2,
    Alpha3,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
};

inline constexpr int KeyCount = static_cast<int>(Key::DownArrow) + 1;

// "Space", "M", ..., "LeftShift", "Alpha1".
std::string_view KeyName(Key key);
// The key of a name, ignoring case ("escape" is Escape), or nothing.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace holdout
