#pragma once

// Object tags are interned once: an object keeps a small id, and game code that compares tags every
// frame resolves the tag's id once and compares ids.

#include <cstdint>
#include <string>
#include <string_view>

namespace holdout {

using TagId = std::uint16_t;

class Tags {
public:
    static constexpr TagId Untagged = 0;

    // The id of a tag, interned on first use.
    static TagId Intern(std::string_view name);
    static const std::string& Name(TagId id);
};

}  // namespace holdout
