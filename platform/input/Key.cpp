/*
 * Maps keys to their script names and back through one table indexed by the key's numeric value,
 * so both directions always agree.
 */
#include "platform/input/Key.h"

#include <array>

namespace holdout {

namespace {
// Must keep the order of the Key enum; a name left out would shift later keys to wrong names and
// leave the last one empty.
constexpr std::array<std::string_view, KeyCount> Names = {
    "Space",     "M",           "Tab",       "Escape",     "W",       "A",         "S", "D",
    "LeftShift", "LeftControl", "C",         "R",          "G",       "Q",         "E", "Alpha1",
    "Alpha2",    "Alpha3",      "LeftArrow", "RightArrow", "UpArrow", "DownArrow",
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // Folds ASCII letters only, whatever the locale.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}
}  // namespace

std::string_view KeyName(Key key) {
    return Names[static_cast<std::size_t>(key)];
}

// The position of the match is the key: "tab" matches entry 2, Key::Tab.
std::optional<Key> KeyFromName(std::string_view name) {
    for (std::size_t i = 0; i < Names.size(); ++i) {
        if (SameIgnoringCase(Names[i], name)) return static_cast<Key>(i);
    }
    return std::nullopt;
}

}  // namespace holdout
