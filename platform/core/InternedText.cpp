/*
 * Stores each distinct text once in a set and hands out the stored string's address, so equal
 * texts give equal pointers.
 */
#include "platform/core/InternedText.h"

#include <functional>
#include <unordered_set>

namespace holdout {

namespace {

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

}  // namespace

const std::string* InternText(std::string_view text) {
    // Node-based: the entries never move.
    static std::unordered_set<std::string, TextHash, std::equal_to<>> texts;
    // The transparent hash and equality take the view directly, so only a new text builds a
    // string.
    auto it = texts.find(text);
    if (it == texts.end()) it = texts.emplace(text).first;
    return &*it;
}

const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}

}  // namespace holdout
