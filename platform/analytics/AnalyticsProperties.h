#pragma once

// Extra properties of an analytics event: names and text values.

#include <functional>
#include <map>
#include <string>

namespace holdout {

using AnalyticsProperties = std::map<std::string, std::string, std::less<>>;

}  // namespace holdout
