#pragma once

// A number written with at least `digits` digits, zero-padded, the minus sign in front of the digits:
// ZeroPadded(7, 3) is "007", ZeroPadded(1234, 3) is "1234", ZeroPadded(-7, 3) is "-007".

#include <fmt/format.h>
#include <cstdlib>
#include <string>

namespace holdout {

inline std::string ZeroPadded(int value, int digits) {
    return fmt::format("{}{:0{}}", value < 0 ? "-" : "", std::llabs(static_cast<long long>(value)), digits);
}

}  // namespace holdout
