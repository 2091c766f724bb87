#pragma once

// The JSON objects of a text of one object a line (a trace, the analytics file).

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace holdout::test {

inline std::vector<nlohmann::json> JsonLines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

}  // namespace holdout::test
