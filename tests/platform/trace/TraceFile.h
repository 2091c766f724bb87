#pragma once

// Opens the trace into a scratch file for one test, stamped from a world's clock, and reads its lines
// back as JSON. The trace is closed when this goes.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "tests/support/JsonLines.h"
#include "tests/support/ScratchDir.h"

namespace holdout::test {

class TraceFile {
public:
    explicit TraceFile(const Time& clock) {
        std::string error;
        EXPECT_TRUE(Trace::Open(_dir.File("trace.jsonl"), clock, error)) << error;
    }
    ~TraceFile() { Trace::Close(); }
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;

    std::string Text() const { return _dir.Read("trace.jsonl"); }
    std::vector<nlohmann::json> Lines() const { return JsonLines(Text()); }
    // The lines of one event kind.
    std::vector<nlohmann::json> Lines(const std::string& kind) const {
        std::vector<nlohmann::json> lines;
        for (nlohmann::json& line : Lines()) {
            if (line.at("event") == kind) lines.push_back(std::move(line));
        }
        return lines;
    }

private:
    ScratchDir _dir;
};

}  // namespace holdout::test
