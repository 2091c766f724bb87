/*
 * Checks the exact text that a `JsonLine` produces for numbers at the edges of their types and for
 * values JSON has no number for. Each case writes its fields between `Begin` and `End`, and the
 * whole line is then compared, closing newline included.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "platform/trace/JsonLine.h"

namespace holdout {
namespace {

TEST(JsonLineTest, NumbersReadBackAsWrittenAndNonFiniteOnesAreNull) {
    struct Case {
        const char* name;
        std::function<void(JsonLine&)> write;
        const char* text;
    };
    // A float widened to double before printing would give 0.10000000149011612 instead of 0.1.
    const Case cases[] = {
        {"float in its own shortest form", [](JsonLine& l) { l.Field("v", 0.1f); }, R"({"v":0.1})"},
        {"double", [](JsonLine& l) { l.Field("v", 0.1); }, R"({"v":0.1})"},
        {"float NaN", [](JsonLine& l) { l.Field("v", std::numeric_limits<float>::quiet_NaN()); },
         R"({"v":null})"},
        {"double infinity", [](JsonLine& l) { l.Field("v", -std::numeric_limits<double>::infinity()); },
         R"({"v":null})"},
        {"smallest int64", [](JsonLine& l) { l.Field("v", std::numeric_limits<std::int64_t>::min()); },
         R"({"v":-9223372036854775808})"},
        {"largest uint64", [](JsonLine& l) { l.Field("v", std::numeric_limits<std::uint64_t>::max()); },
         R"({"v":18446744073709551615})"},
        {"after a non-finite field",
         [](JsonLine& l) { l.Field("a", std::numeric_limits<double>::quiet_NaN()).Field("b", 2); },
         R"({"a":null,"b":2})"},
    };
    // One object serves all cases, so `Begin` has to drop the text of the case before.
    JsonLine line;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        line.Begin();
        c.write(line);
        line.End();
        EXPECT_EQ(line.Text(), std::string(c.text) + "\n");
    }
}

}  // namespace
}  // namespace holdout
