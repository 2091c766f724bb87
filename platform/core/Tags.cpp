/*
 * Keeps tag names in one process-wide list where a name's index is its id; names are only
 * appended, so ids stay valid.
 */
#include "platform/core/Tags.h"

#include <cassert>
#include <vector>

namespace holdout {

namespace {
std::vector<std::string>& Names() {
    // The first entry has to match Tags::Untagged, which is 0.
    static std::vector<std::string> names{"Untagged"};
    return names;
}
}  // namespace

TagId Tags::Intern(std::string_view name) {
    std::vector<std::string>& names = Names();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<TagId>(i);
    }
    assert(names.size() < 0xFFFF && "too many distinct tags");
    names.emplace_back(name);
    return static_cast<TagId>(names.size() - 1);
}

const std::string& Tags::Name(TagId id) {
    const std::vector<std::string>& names = Names();
    assert(id < names.size() && "unknown tag id");
    return names[id];
}

}  // namespace holdout
