#pragma once

// Small helpers shared by the debug-tool tests: an authored debug-variables asset and a recorder of log
// lines. The component lookups by object path come with Probe.h.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "tests/support/Probe.h"

namespace holdout::test {

// "assets/DebugVariables.json" with defaults A on, B off, C on, LR 1.5, UD 0.25.
inline constexpr const char* DebugVariablesAsset = R"({"class": "DebugVariablesSO",
    "DEBUG_TestFeatureADefault": true, "DEBUG_TestFeatureBDefault": false, "DEBUG_TestFeatureCDefault": true,
    "DEBUG_LRDefault": 1.5, "DEBUG_UDDefault": 0.25})";

// Keeps every log line written while it lives, as "[level] text".
class LogRecorder {
public:
    LogRecorder() {
        _id = Log::AddListener([this](LogLevel level, std::string_view text) {
            const char* name = level == LogLevel::Info      ? "info"
                               : level == LogLevel::Warning ? "warning"
                                                            : "error";
            _lines.push_back("[" + std::string(name) + "] " + std::string(text));
        });
    }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;
    ~LogRecorder() { Log::RemoveListener(_id); }

    const std::vector<std::string>& Lines() const { return _lines; }

private:
    int _id = 0;
    std::vector<std::string> _lines;
};

}  // namespace holdout::test
